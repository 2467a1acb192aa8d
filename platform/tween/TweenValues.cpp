/*
 * Computes and writes transform rotations for tweens: a turn towards Euler angles, and a shake
 * about the rest pose. TweenState calls Capture once as the tween starts, then Apply with eased
 * progress. Capture fixes the end pose or the random swings, and Apply only reads them, so Capture
 * has to run first.
 */
#include "platform/tween/TweenValues.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/random/Random.h"

namespace engine::detail {

void RotationValue::Capture(bool relative) {
    start_ = local_ ? transform_->localRotation() : transform_->rotation();
    // A relative end adds Euler angles, not quaternions: a start of 30 degrees about y plus 90
    // ends at 120.
    const Vector3 euler = relative ? start_.eulerAngles() + endEuler_ : endEuler_;
    end_ = Quaternion::Euler(euler);
}

void RotationValue::Apply(float p) {
    const Quaternion q =
        p == 1.0f ? end_ : (p == 0.0f ? start_ : Quaternion::SlerpUnclamped(start_, end_, p));
    local_ ? transform_->SetLocalRotation(q) : transform_->SetRotation(q);
}

void ShakeRotationValue::Capture(bool) {
    start_ = transform_->localRotation();
    // Vibrato 10 over 0.5 s gives 5 swings; the two extra entries below stay zero, so the shake
    // leaves from rest and returns to it.
    const int swings =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(vibrato_) * duration_)));
    const float stray = std::clamp(randomness_, 0.0f, 180.0f);
    swings_.assign(static_cast<size_t>(swings) + 2, Vector3::zero());
    float sign = Random::value() < 0.5f ? -1.0f : 1.0f;
    for (int i = 1; i <= swings; ++i) {
        // With 5 swings the fade runs 1, 0.8, 0.6, 0.4, 0.2.
        const float fade =
            fadeOut_ ? 1.0f - static_cast<float>(i - 1) / static_cast<float>(swings) : 1.0f;
        Vector3& swing = swings_[static_cast<size_t>(i)];
        // Each axis swings back across the rest pose, shortened (or, past 90 degrees of
        // stray, turned around) by a random angle.
        for (int axis = 0; axis < 3; ++axis) {
            const float angle = Random::Range(-stray, stray) * Mathf::Deg2Rad;
            swing[axis] = strength_[axis] * fade * sign * std::cos(angle);
        }
        sign = -sign;
    }
}

void ShakeRotationValue::Apply(float p) {
    // Overshooting eases pass p outside 0..1, which would index outside swings_.
    if (p >= 1.0f || p <= 0.0f || swings_.size() < 2) {
        transform_->SetLocalRotation(start_);
        return;
    }
    // With 7 entries, p = 0.25 gives 1.5: halfway between swings 1 and 2.
    const float along = p * static_cast<float>(swings_.size() - 1);
    const auto i = static_cast<size_t>(along);
    const Vector3 offset =
        Vector3::LerpUnclamped(swings_[i], swings_[i + 1], along - static_cast<float>(i));
    transform_->SetLocalRotation(start_ * Quaternion::Euler(offset));
}

}  // namespace engine::detail
