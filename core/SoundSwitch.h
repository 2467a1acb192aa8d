#pragma once
// The settings button that switches sound on and off, beside the haptics button.
#include "core/SettingSwitch.h"

class SoundSwitch : public SettingSwitch {
    COMPONENT(SoundSwitch)
  public:
    void Toggle();

  protected:
    bool IsOn() const override;
    void Pressed() override { Toggle(); }
};
