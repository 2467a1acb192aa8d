#pragma once
// The settings button that switches sound on and off, built like the haptics button: its
// children "On" and "Off" carry canvas groups whose alpha shows the state. The level canvas and
// the pause panel each hold one, so every switch follows a change made on another.
#include "platform/core/Behaviour.h"

class SoundSwitch : public engine::Behaviour {
    COMPONENT(SoundSwitch)
  public:
    void Toggle();

    void Awake() override;
    void OnEnable() override;
    void Start() override { ShowState(); }
    void Update() override {
        if (shown_ != changes_) ShowState();
    }

  private:
    void BindButton();
    void ShowState();

    static inline int changes_ = 0;  // bumped by every toggle, on any switch
    int shown_ = -1;
};
