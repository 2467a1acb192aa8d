/*
 * Eases the anchor towards the fighter along one axis and holds the other two at the values Create
 * recorded. ZChanged sets the offset and restarts the multiplier from 0, so Update picks up speed
 * gradually.
 */
#include "fight/PlayerObjectFollower.h"

#include <algorithm>

#include "fight/AiController.h"
#include "platform/core/Engine.h"
#include "platform/tween/Tweens.h"

void PlayerObjectFollower::Create(AiController& follow) {
    target = &follow;
    zOffset = 0;
    const engine::Vector3 p = follow.transform().localPosition();
    x = p.x;
    y = p.y;
    z = p.z;
    created = true;
}

void PlayerObjectFollower::Update() {
    if (!created || !target) return;
    if (target->dead) zOffset = 0;
    const engine::Vector3 tp = target->transform().localPosition();
    const engine::Vector3 goal = target->MovesAlongX() ? engine::Vector3{tp.x + zOffset, y, z}
                                                       : engine::Vector3{x, y, tp.z + zOffset};
    // At multiplier 1, a 0.02 second frame closes 8% of the gap; the clamp prevents overshooting
    // on long frames.
    const float t = std::clamp(engine::Time::deltaTime() * multiplier * 4, 0.0f, 1.0f);
    const engine::Vector3 p = transform().localPosition();
    transform().SetLocalPosition(p + (goal - p) * t);
}

void PlayerObjectFollower::ZChanged(float value) {
    // Repeating the same value must not restart the ramp, or the anchor would stall.
    if (value != zOffset) {
        // The multiplier ramp is the only tween on this behaviour.
        engine::Tweens::Kill(this);
        multiplier = 0;
        engine::Tweens::To(
            this, [this] { return multiplier; }, [this](float m) { multiplier = m; }, 1.0f, 1.5f);
    }
    zOffset = value;
}
