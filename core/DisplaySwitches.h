#pragma once
// The pause panel's display switches: the colour-blind-safe palette and low-power mode.
#include "core/SettingSwitch.h"

class PaletteSwitch : public SettingSwitch {
    COMPONENT(PaletteSwitch)
  protected:
    bool IsOn() const override;
    void Pressed() override;
};

class LowPowerSwitch : public SettingSwitch {
    COMPONENT(LowPowerSwitch)
  protected:
    bool IsOn() const override;
    void Pressed() override;
};
