#pragma once
// The settings button that switches sound on and off, built like the haptics button: its
// children "On" and "Off" carry canvas groups whose alpha shows the state.
#include "platform/core/Behaviour.h"

class SoundSwitch : public engine::Behaviour {
    COMPONENT(SoundSwitch)
  public:
    void Toggle();

    void Awake() override;
    void OnEnable() override;
    void Start() override { ShowState(); }

  private:
    void BindButton();
    void ShowState();
};
