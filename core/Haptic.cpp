#include "core/Haptic.h"

#include "core/Data.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"

void Haptic::Awake() {
    BindButton();
}

void Haptic::OnEnable() {
    BindButton();
    ShowState();
}

void Haptic::BindButton() {
    auto* button = GetComponent<engine::Button>();
    if (!button) return;
    button->onClick().RemoveAllListeners();
    engine::Ref<Haptic> self(this);
    button->onClick().AddListener([self] {
        if (self) self->Hapticer();
    });
}

void Haptic::Hapticer() {
    Data::SetHaptic(!Data::Haptic());
    // The pause panel has a switch of its own: every switch shows the new state.
    for (Haptic* h : engine::GameObject::FindObjectsOfType<Haptic>(true)) h->ShowState();
}

void Haptic::ShowState() {
    const bool on = Data::Haptic();
    auto setAlpha = [this](const char* child, float alpha) {
        if (engine::Transform* t = transform().Find(child))
            if (auto* group = t->GetComponent<engine::CanvasGroup>()) group->SetAlpha(alpha);
    };
    setAlpha("Off", on ? 0.0f : 1.0f);
    setAlpha("On", on ? 1.0f : 0.0f);
}
