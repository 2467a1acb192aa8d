/*
 * Hovers a winged fighter by tweening its whole transform between the fight's wing height and a
 * random point above it, and switches the wing animation between two speeds. Create ties the wing
 * to the fighter above it in the hierarchy and starts the hover routine, which begins each move
 * only in the Fighting phase and ends once the fighter is dead or gone. ChangeSpeed relies on the
 * references that Create fills.
 */
#include "fight/WingFlyer.h"

#include "core/GameManager.h"
#include "fight/AiController.h"
#include "fight/WarController.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/random/Random.h"
#include "platform/tween/Tweens.h"

void WingFlyer::Create() {
    _animator = GetComponent<engine::Animator>();
    _aiController = GetComponentInParent<AiController>();
    AiController* fighter = _aiController.Get();
    if (!fighter) return;
    fighter->_wingFlyers.emplace_back(this);
    // A player's wing that finds hasWings already set starts no hover of its own, but it stays
    // listed in _wingFlyers.
    if (fighter->isPleyer && fighter->hasWings) work = false;
    if (!work) {
        StopAllCoroutines();
        return;
    }
    fighter->hasWings = true;
    if (auto* rb = fighter->GetComponent<engine::Rigidbody>())
        rb->constraints = engine::RigidbodyConstraints::FreezeAll;
    isCreated = true;
    StartCoroutine(FlyIt());
}

engine::Routine WingFlyer::FlyIt() {
    co_await engine::WaitUntil{[this] { return isCreated; }};
    if (!work) co_return;
    co_await engine::WaitUntil{[this] { return static_cast<bool>(_aiController); }};
    auto fighting = [] { return GameManager::CurrentPhase == Phases::Fighting; };
    auto gone = [this] { return !_aiController || _aiController->dead; };
    while (true) {
        co_await engine::WaitUntil{fighting};
        WarController* war = WarController::Instance.Get();
        const float base = war ? war->WingsHeight() : 0.9f;
        if (gone()) co_return;
        // With the 0.9 fallback the top of the hover lies between 1.05 and 1.35, drawn anew for
        // each rise.
        engine::Tweens::MoveY(_aiController->transform(),
                              base + engine::Random::Range(0.15f, 0.45f), 2.0f);
        co_await engine::WaitForSeconds{2.0f};
        if (gone()) co_return;
        co_await engine::WaitUntil{fighting};
        engine::Tweens::MoveY(_aiController->transform(), base, 2.0f);
        co_await engine::WaitForSeconds{2.0f};
        if (gone()) co_return;
        co_await engine::WaitUntil{fighting};
    }
}

void WingFlyer::ChangeSpeed() {
    AiController* fighter = _aiController.Get();
    if (!fighter) return;
    const float m = fighter->isPleyer ? fighter->GetDir() : fighter->speed;
    const bool moving = m != 0;
    // The animator is touched only when movement starts or stops.
    if (moving == _lastMove) return;
    if (_animator) _animator->SetFloat("WingSpeed", moving ? 1.0f : 0.5f);
    _lastMove = moving;
}
