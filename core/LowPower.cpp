/*
 * Reads and saves the low-power switch; the device's report counts until a choice is stored.
 */
#include "core/LowPower.h"

#include "platform/prefs/PlayerPrefs.h"

bool LowPower::On() {
    return engine::PlayerPrefs::GetInt("LowPower", deviceSaving_ ? 1 : 0) == 1;
}

void LowPower::Set(bool on) {
    engine::PlayerPrefs::SetInt("LowPower", on ? 1 : 0);
    engine::PlayerPrefs::Save();
}
