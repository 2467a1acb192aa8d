#pragma once
// The settings button that switches haptics on and off. Its children "On" and "Off" carry
// canvas groups whose alpha shows the state.
#include "platform/core/Behaviour.h"

class Haptic : public engine::Behaviour {
    COMPONENT(Haptic)
  public:
    void Hapticer();

    void Awake() override;
    void OnEnable() override;
    void Start() override { ShowState(); }

  private:
    void BindButton();
    void ShowState();
};
