#pragma once
// Calls into the fight and camera managers that are still being written on their side: each one
// is made when the manager declares the method and skipped otherwise, so crafting builds and
// runs against either state of that work.
#include <functional>
#include <utility>

#include "platform/core/GameObject.h"

namespace optional_calls {

template <class Camera>
void ChangeCraftCameraStatus(Camera* camera, bool away) {
    if constexpr (requires { camera->ChangeCraftCameraStatus(away); }) {
        if (camera) camera->ChangeCraftCameraStatus(away);
    }
}

template <class Camera>
void Status_CraftBodySelect(Camera* camera) {
    if constexpr (requires { camera->Status_CraftBodySelect(); }) {
        if (camera) camera->Status_CraftBodySelect();
    }
}

// True when the fight set-up was started.
template <class War, class Stick>
bool StartFight3D(War* war, Stick* joystick, std::function<void()> onSetupEnd) {
    if constexpr (requires { war->StartFight3D(joystick, std::move(onSetupEnd)); }) {
        if (!war) return false;
        war->StartFight3D(joystick, std::move(onSetupEnd));
        return true;
    } else {
        (void)war;
        (void)joystick;
        (void)onSetupEnd;
        return false;
    }
}

}  // namespace optional_calls
