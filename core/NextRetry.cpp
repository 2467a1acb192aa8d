#include "core/NextRetry.h"

#include "core/GameManager.h"
#include "platform/ui/Button.h"

namespace {
template <class T>
void BindOnly(T& self) {
    auto* button = self.template GetComponent<engine::Button>();
    if (!button) return;
    button->onClick().RemoveAllListeners();
    engine::Ref<T> ref(&self);
    button->onClick().AddListener([ref] {
        if (ref) ref->ButtonRetry();
    });
}
}  // namespace

void Next::Awake() {
    BindOnly(*this);
}
void Next::ButtonRetry() {
    if (GameManager* gm = GameManager::Instance.Get()) gm->GameEnded(true);
}

void Retry::Awake() {
    BindOnly(*this);
}
void Retry::ButtonRetry() {
    if (GameManager* gm = GameManager::Instance.Get()) gm->GameEnded(false);
}
