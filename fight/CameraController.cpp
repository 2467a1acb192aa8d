#include "fight/CameraController.h"

void CameraController::ChangeCameraToFight(engine::Transform* follow) {
    (void)follow;
    ++fightSwitches;
}
