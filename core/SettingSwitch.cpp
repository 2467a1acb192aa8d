/*
 * Connects the button on the same object to the subclass's Pressed, and shows IsOn through the
 * alpha of two children.
 */
#include "core/SettingSwitch.h"

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"

void SettingSwitch::OnEnable() {
    BindButton();
    ShowState();
}

void SettingSwitch::BindButton() {
    auto* button = GetComponent<engine::Button>();
    if (!button) return;
    // Binding runs in both Awake and OnEnable; without clearing first, one press would call
    // Pressed twice and undo itself.
    button->onClick().RemoveAllListeners();
    engine::Ref<SettingSwitch> self(this);
    button->onClick().AddListener([self] {
        if (self) self->Pressed();
    });
}

void SettingSwitch::ShowState() {
    const bool on = IsOn();
    auto setAlpha = [this](const char* child, float alpha) {
        if (engine::Transform* t = transform().Find(child))
            if (auto* group = t->GetComponent<engine::CanvasGroup>()) group->SetAlpha(alpha);
    };
    setAlpha("Off", on ? 0.0f : 1.0f);
    setAlpha("On", on ? 1.0f : 0.0f);
}
