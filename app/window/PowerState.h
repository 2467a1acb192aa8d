#pragma once
// What the device says about its power, through SDL.
namespace app {

// True when the device runs on battery with 20 % or less left, where phones turn their battery
// saver on by themselves; SDL reports no saver switch of its own. False where it cannot tell.
bool DeviceSavingBattery();

}  // namespace app
