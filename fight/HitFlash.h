#pragma once
// A short tint of a struck piece: every mesh of the piece turns towards a hot white-red and gets
// its own colour back a tenth of a second later (on the real clock, so a slowed or paused game
// does not hold the tint). A piece is the part the hit object belongs to, without the parts
// attached to it; a body without a part record is its own meshes.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/render/MeshRenderer.h"

class HitFlash : public engine::Behaviour {
    COMPONENT(HitFlash)
  public:
    static constexpr float kSeconds = 0.1f;
    static constexpr engine::Color kTint{1, 0.35f, 0.3f, 1};
    // How far each colour moves towards the tint.
    static constexpr float kStrength = 0.7f;

    // Flashes the piece `struck` belongs to; a second hit during a flash starts it over.
    // Null when the piece draws nothing.
    static HitFlash* Flash(engine::GameObject& struck);
    bool flashing() const { return remaining_ > 0; }

    void Update() override;
    void OnDisable() override { Restore(); }

  private:
    void Begin(engine::GameObject& pieceRoot);
    void Restore();

    struct Tinted {
        engine::Ref<engine::MeshRenderer> renderer;
        engine::Color original;
    };
    std::vector<Tinted> tinted_;
    float remaining_ = 0;
};
