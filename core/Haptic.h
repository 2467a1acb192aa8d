#pragma once
// The settings button that switches haptics on and off.
#include "core/SettingSwitch.h"

class Haptic : public SettingSwitch {
    COMPONENT(Haptic)
  public:
    void Hapticer();

  protected:
    bool IsOn() const override;
    void Pressed() override { Hapticer(); }
};
