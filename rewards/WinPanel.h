#pragma once
// The result panel of every level, won or lost. Besides the heading and the level number it
// shows progress towards the next pair of catalogue parts: a won odd level fills the pair to
// 50 %, the following even level to 100 %, which adds the pair to the shop.
#include <vector>

#include "creature/PartData.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

class WinPanel : public engine::Behaviour {
    COMPONENT(WinPanel)
  public:
    engine::Ref<engine::GameObject> levelTextObj;
    engine::Ref<engine::GameObject> winObj;
    engine::Ref<engine::GameObject> failedObj;
    engine::Ref<engine::TextLabel> levelText;
    engine::Ref<engine::Transform> nextButton;
    engine::Ref<engine::Transform> retryButton;
    engine::Ref<BodyPartDataCollection> bodyPartData;
    engine::Ref<engine::GameObject> pieceComplete;
    std::vector<engine::Ref<engine::Image>> bgImages;
    engine::Sprite bgActiveSprite;
    std::vector<engine::Ref<engine::Image>> pieceImages;
    std::vector<engine::Ref<engine::Image>> siluetePieceImages;
    std::vector<engine::Ref<engine::TextLabel>> pieceNames;
    std::vector<engine::Ref<engine::TextLabel>> pieceHps;
    std::vector<engine::Ref<engine::TextLabel>> pieceDmgs;
    std::vector<engine::Ref<engine::Transform>> piecesImagePos;
    engine::Ref<engine::TextLabel> pieceRateText;
    engine::Ref<engine::GameObject> newItemPanel;
    // Why the fight went as it did, from its log; and the buttons that play it again.
    engine::Ref<engine::TextLabel> summaryText;
    engine::Ref<engine::GameObject> watchAgain;
    bool _isRate = true;
    bool isForLose = false;

    void Win(bool win);

    // The world height the next / retry button slides to for a screen of this many pixels.
    static float ButtonTargetY(int screenHeight) { return screenHeight <= 1920 ? 225.0f : 300.0f; }

    void VisitFields(engine::FieldVisitor& v) override;

  private:
    void YouWinAnim(engine::GameObject& heading);
    void Pieces(int n, bool won);
    void SpriteCreate();
    void PiecesFill(float f);
    void LosePiecesFill(float f);
    void PieceComplete();
    void NextButtonAnim(bool won);
    engine::Routine BackgroundRoutine();
};
