#pragma once
// Framing of a fight view, on its virtual camera: each frame it moves the view so that both
// fighters' drawn pieces fit inside `margin` of the frame, looking at the middle of the pair
// along the view's own direction, never nearer than the distance the view was authored with.
// The director still decides which view is live and what it follows; this only sets the
// follow offset. Outside a fight the authored offset stands.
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

    void LateUpdate() override;
    void VisitFields(engine::FieldVisitor& v) override {
        FIELD(v, margin);
        FIELD(v, damping);
    }

  private:
    struct Piece {
        engine::Ref<engine::MeshRenderer> renderer;
        engine::Ref<engine::MeshFilter> mesh;
    };
    void CollectPieces(engine::GameObject& root);

    std::vector<Piece> pieces_;
    engine::Ref<AiController> framedPlayer_, framedOpponent_;
    bool authored_ = false;
    engine::Vector3 authoredOffset_;
    bool framing_ = false;
    engine::Vector3 position_;
};
