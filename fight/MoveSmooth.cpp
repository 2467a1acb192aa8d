/*
 * Moves the collider's centre through an endless chain of tweens between its starting height and a
 * random distance below it. Start launches the chain, each completed tween calls Bob for the next,
 * and disabling stops it.
 */
#include "fight/MoveSmooth.h"

#include "platform/random/Random.h"
#include "platform/tween/Tweens.h"

void MoveSmooth::Awake() {
    if (!boxCollider) return;
    boxCollider->SetEnabled(false);
    _startColY = _target = boxCollider->center.y;
}

void MoveSmooth::OnEnable() {
    if (boxCollider) boxCollider->SetEnabled(true);
}

void MoveSmooth::OnDisable() {
    _disable = true;
    // Only this collider's bobbing: other tweens of the game (counters, panels) keep running.
    engine::Tweens::Kill(this);
}

void MoveSmooth::Bob() {
    if (_disable || !boxCollider) return;
    // With the defaults the dip is between 0.15 and 0.25.
    const float amplitude = engine::Random::Range(upMax - upLimit, upMax);
    const float duration = engine::Random::Range(0.2f, 0.5f);
    const float from = _target;
    // Exact comparison works here because the upper target is a plain copy of _startColY.
    _target = _target == _startColY ? _startColY - amplitude : _startColY;
    engine::Ref<engine::BoxCollider> col = boxCollider;
    engine::Tweens::Float(from, _target, duration,
                          [col](float y) {
                              if (col) col->center.y = y;
                          })
        .SetEase(engine::Ease::Linear)
        .SetTarget(this)
        .OnComplete([this] { Bob(); });
}
