/*
 * Binds each button to one listener that ends the level through the current GameManager, as won or
 * as lost; with no manager a press does nothing. ShowDebugControls activates the buttons' holder
 * along with the button.
 */
#include "core/NextRetry.h"

#include "core/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"

namespace {
template <class T>
void BindOnly(T& self) {
    auto* button = self.template GetComponent<engine::Button>();
    if (!button) return;
    button->onClick().RemoveAllListeners();
    // The listener tests this Ref at press time instead of trusting a raw pointer to a component
    // that may be gone.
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

bool ShowDebugControls() {
    bool shown = false;
    for (Next* next : engine::GameObject::FindObjectsOfType<Next>(true)) {
        engine::GameObject& button = next->gameObject();
        if (engine::GameObject* holder = button.parent()) holder->SetActive(true);
        button.SetActive(true);
        shown = true;
    }
    return shown;
}
