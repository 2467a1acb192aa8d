/*
 * One coroutine hides the objects after 0.1 seconds, then polls the fighter's state.
 */
#include "fight/CustomRigEnabler.h"

#include "fight/AiController.h"
#include "platform/core/GameObject.h"

void CustomRigEnabler::Start() {
    _aiController = GetComponentInParent<AiController>();
    StartCoroutine(Run());
}

engine::Routine CustomRigEnabler::Run() {
    co_await engine::WaitForSeconds{0.1f};
    for (auto& o : open)
        if (o) o->SetActive(false);
    // With no fighter above it, the objects stay hidden.
    if (!_aiController) co_return;
    co_await engine::WaitUntil{[this] { return !_aiController || _aiController->dead; }};
    // A fighter that is gone without dying leaves them hidden too.
    if (!_aiController) co_return;
    for (auto& o : open)
        if (o) o->SetActive(true);
}
