#pragma once
// Framing of a fight view, on its virtual camera: each frame it moves the view so that both
// fighters' drawn pieces fit inside `margin` of the frame, looking at the middle of the pair
// along the view's own direction, never nearer than the distance the view was authored with.
// The director still decides which view is live and what it follows; this only sets the
// follow offset. Outside a fight the authored offset stands.
//
// When a fighter has died the lens closes in on the pair for a moment before the result panel:
// the field of view narrows by up to `endPush` over `endPushSeconds` and stays there, never so far
// that the pair takes more than `endMargin` of the frame. The framing distance is worked out with
// the authored lens, so the push is seen as a push.
#include <vector>

#include "fight/AiController.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Behaviour.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

class FighterFraming : public engine::Behaviour {
    COMPONENT(FighterFraming)
  public:
    // The share of the frame's width and height the pair may take.
    float margin = 0.8f;
    // How fast the view catches up with the pair, per second.
    float damping = 6;
    // The share of the field of view the lens loses after a death, and how long it takes.
    float endPush = 0.35f;
    float endPushSeconds = 0.6f;
    float endMargin = 1.0f;

    void LateUpdate() override;
    void VisitFields(engine::FieldVisitor& v) override {
        FIELD(v, margin);
        FIELD(v, damping);
        FIELD(v, endPush);
        FIELD(v, endPushSeconds);
        FIELD(v, endMargin);
    }

  private:
    struct Piece {
        engine::Ref<engine::MeshRenderer> renderer;
        engine::Ref<engine::MeshFilter> mesh;
    };
    void CollectPieces(engine::GameObject& root);
    // Narrows the lens towards `fitTan` (the tangent of the half angle at which the pair fills
    // the end margin) while the level ends.
    void PushAtTheEnd(engine::VirtualCamera& view, float fitTan);

    std::vector<Piece> pieces_;
    engine::Ref<AiController> framedPlayer_, framedOpponent_;
    bool authored_ = false;
    engine::Vector3 authoredOffset_;
    float authoredFieldOfView_ = 60;
    float endSeconds_ = 0;
    bool framing_ = false;
    engine::Vector3 position_;
};
