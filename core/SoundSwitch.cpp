#include "core/SoundSwitch.h"

#include "core/Data.h"
#include "core/Sounds.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"

void SoundSwitch::Awake() {
    BindButton();
}

void SoundSwitch::OnEnable() {
    BindButton();
    ShowState();
}

void SoundSwitch::BindButton() {
    auto* button = GetComponent<engine::Button>();
    if (!button) return;
    button->onClick().RemoveAllListeners();
    engine::Ref<SoundSwitch> self(this);
    button->onClick().AddListener([self] {
        if (self) self->Toggle();
    });
}

void SoundSwitch::Toggle() {
    Data::SetSound(!Data::Sound());
    ++changes_;
    // Switching on answers with a tap, so the player hears it works.
    Sounds::Play(Sfx::ShopTap);
    ShowState();
}

void SoundSwitch::ShowState() {
    shown_ = changes_;
    const bool on = Data::Sound();
    auto setAlpha = [this](const char* child, float alpha) {
        if (engine::Transform* t = transform().Find(child))
            if (auto* group = t->GetComponent<engine::CanvasGroup>()) group->SetAlpha(alpha);
    };
    setAlpha("Off", on ? 0.0f : 1.0f);
    setAlpha("On", on ? 1.0f : 0.0f);
}
