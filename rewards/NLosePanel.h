#pragma once
// A second result panel with a five-level strip (every fifth level a boss) and piece sets that
// fill over two levels. It takes the level index from its caller.
#include <vector>

#include "creature/PartData.h"
#include "platform/core/Behaviour.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

struct WinPiece {
    engine::Ref<engine::Image> image;
    engine::Ref<PartData> data;

    void VisitFields(engine::FieldVisitor& v) {
        FIELD(v, image);
        FIELD(v, data);
    }
};

struct WinPieces {
    engine::Ref<engine::GameObject> pieces;
    std::vector<WinPiece> winPieces;

    void VisitFields(engine::FieldVisitor& v) {
        FIELD(v, pieces);
        FIELD(v, winPieces);
    }
};

class NLosePanel : public engine::Behaviour {
    COMPONENT(NLosePanel)
  public:
    std::vector<engine::Ref<engine::Image>> levelIcons;
    std::vector<engine::Ref<engine::Image>> levelIconLines;
    engine::Sprite nextLevelIcon;
    engine::Sprite nextLevelBossIcon;
    engine::Ref<engine::TextLabel> youWinText;
    engine::Ref<engine::TextLabel> levelText;
    engine::Ref<engine::Transform> nextButton;
    WinPieces _winPiece;
    std::vector<WinPieces> pieces;
    engine::Ref<engine::GameObject> pieceComplete;
    std::vector<engine::Ref<engine::TextLabel>> pieceNames;
    std::vector<engine::Ref<engine::TextLabel>> pieceHps;
    std::vector<engine::Ref<engine::TextLabel>> pieceDmgs;
    std::vector<engine::Ref<engine::Transform>> piecesImagePos;
    engine::Ref<engine::TextLabel> pieceRateText;
    bool _isRate = true;

    // `level` is the 0-based index of the level just played.
    void Lose(int level);

    void VisitFields(engine::FieldVisitor& v) override;

  private:
    void Strip(int c);
    void Fill(float f);
    void Completion();
    engine::Routine CountRoutine(float f);
};
