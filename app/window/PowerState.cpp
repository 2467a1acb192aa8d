/*
 * Asks SDL afresh on every call; other power states or an unknown percentage give false.
 */
#include "app/window/PowerState.h"

#include <SDL.h>

namespace app {

bool DeviceSavingBattery() {
    constexpr int kSaverPercent = 20;
    int percent = -1;
    return SDL_GetPowerInfo(nullptr, &percent) == SDL_POWERSTATE_ON_BATTERY && percent >= 0 &&
           percent <= kSaverPercent;
}

}  // namespace app
