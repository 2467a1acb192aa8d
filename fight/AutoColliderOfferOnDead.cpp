/*
 * A coroutine waits for the parent fighter's death, then deactivates the colliders' whole objects,
 * not just the colliders.
 */
#include "fight/AutoColliderOfferOnDead.h"

#include "fight/AiController.h"
#include "platform/core/GameObject.h"

void AutoColliderOfferOnDead::Start() {
    _aiController = GetComponentInParent<AiController>();
    if (_aiController) StartCoroutine(Run());
}

engine::Routine AutoColliderOfferOnDead::Run() {
    co_await engine::WaitForSeconds{0.1f};
    co_await engine::WaitUntil{[this] { return !_aiController || _aiController->dead; }};
    // The wait also ends when the fighter is gone, which is not a death.
    if (!_aiController) co_return;
    for (auto& c : cols)
        if (c) c->gameObject().SetActive(false);
}
