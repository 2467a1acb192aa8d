/*
 * Directs the views by switching camera objects and handing the fight cameras a target. The
 * crafting views come first; ChangeCameraToPerspective then starts a coroutine that halts until
 * EnableFightCamera sets the shared waiter flag, and ChangeFightCamera later swaps the near and
 * far views. Switch and Follow skip null references, so a scene may leave cameras unassigned.
 */
#include "fight/CameraController.h"

#include "core/GameManager.h"
#include "platform/core/GameObject.h"

using engine::Ref;
using engine::VirtualCamera;

namespace {
template <class T>
void Switch(const Ref<T>& cam, bool on) {
    if (cam) cam->gameObject().SetActive(on);
}
void Follow(const Ref<VirtualCamera>& cam, engine::Transform* follow) {
    if (cam) cam->follow = follow;
}
}  // namespace

void CameraController::Start() {
    // Without a part view in the scene the level opens in the orthographic camera; otherwise both
    // main cameras keep the state the scene gave them.
    if (!CraftPartSelect) {
        Switch(PerspectiveCamera, false);
        Switch(OrthographicCamera, true);
    }
    Switch(FightCloseCamera, false);
    Switch(FightAwayCamera, false);
    Switch(CraftPartSelect, false);
    Switch(CraftPartSelectAway, false);
    Switch(CraftBodySelect, true);
}

void CameraController::CloseAllCameras() {
    Switch(StartFight, false);
    Switch(FightCloseCamera, false);
    Switch(FightAwayCamera, false);
    Switch(CraftPartSelect, false);
    Switch(CraftBodySelect, false);
}

void CameraController::Status_CraftBodySelect() {
    CloseAllCameras();
    Switch(CraftBodySelect, true);
}

void CameraController::Status_StartFightSelect() {
    CloseAllCameras();
    Switch(StartFight, true);
}

void CameraController::ChangeCraftCameraStatus(bool away) {
    Switch(CraftPartSelectAway, away);
    Switch(CraftPartSelect, !away);
}

// middle runs after 0.3 seconds, just before the cameras swap; end runs last, once the close fight
// camera is on. Either may be empty.
void CameraController::ChangeCameraToPerspective(std::function<void()> middle,
                                                 std::function<void()> end,
                                                 engine::Transform* follow) {
    GameManager* gm = GameManager::Instance.Get();
    // A missing GameManager counts as three-dimensional.
    const bool threeD = !gm || gm->GameType != GameType::TwoD;
    StartCoroutine(ChangeRoutine(threeD, std::move(middle), std::move(end), follow));
}

engine::Routine CameraController::ChangeRoutine(bool threeD, std::function<void()> middle,
                                                std::function<void()> end,
                                                Ref<engine::Transform> follow) {
    // Drops an earlier signal, so only an EnableFightCamera call made after this point can end the
    // wait below.
    waiter = false;
    co_await engine::WaitForSeconds{0.3f};
    if (middle) middle();
    Switch(PerspectiveCamera, true);
    Switch(OrthographicCamera, false);
    // Outside 2D the close camera is already on during the wait; in 2D it comes on after it.
    if (threeD) {
        Follow(FightCloseCamera, follow.Get());
        Switch(FightCloseCamera, true);
    }
    co_await engine::WaitUntil{[this] { return waiter; }};
    waiter = false;
    Follow(FightCloseCamera, follow.Get());
    Switch(FightCloseCamera, true);
    if (threeD) Switch(Environment, false);
    if (end) end();
}

void CameraController::ChangeCameraToFight(engine::Transform* follow) {
    Follow(FightAwayCamera, follow);
    Switch(FightAwayCamera, false);
    Follow(FightCloseCamera, follow);
    Switch(FightCloseCamera, true);
}

void CameraController::ChangeFightCamera(bool close, engine::Transform* follow) {
    Follow(FightAwayCamera, follow);
    Follow(FightCloseCamera, follow);
    Switch(FightAwayCamera, !close);
    Switch(FightCloseCamera, close);
}
