/*
 * Neither switch keeps a state of its own: a press flips the global setting first, so the closing
 * ShowOnEvery call works from the new value.
 */
#include "core/DisplaySwitches.h"

#include "core/LowPower.h"
#include "core/Palette.h"
#include "core/Sounds.h"

bool PaletteSwitch::IsOn() const {
    return Palette::ColorBlind();
}

void PaletteSwitch::Pressed() {
    Palette::SetColorBlind(!Palette::ColorBlind());
    Sounds::Play(Sfx::ShopTap);
    ShowOnEvery<PaletteSwitch>();
}

bool LowPowerSwitch::IsOn() const {
    return LowPower::On();
}

void LowPowerSwitch::Pressed() {
    LowPower::Set(!LowPower::On());
    Sounds::Play(Sfx::ShopTap);
    ShowOnEvery<LowPowerSwitch>();
}
