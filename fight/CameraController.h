#pragma once
// The camera director of a level: the crafting views, the change to the fight camera at fight
// start, and the near and far fight views that follow the player's anchor. It only switches
// objects and sets follow targets; framing and blends are the virtual cameras' own settings.
#include <functional>

#include "platform/camera/Camera.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"

class CameraController : public engine::Behaviour {
    COMPONENT(CameraController)
  public:
    static inline engine::Ref<CameraController> Instance;

    engine::Ref<engine::Camera> PerspectiveCamera;
    engine::Ref<engine::Camera> OrthographicCamera;
    engine::Ref<engine::Camera> Environment;
    engine::Ref<engine::VirtualCamera> FightCloseCamera;
    engine::Ref<engine::VirtualCamera> FightAwayCamera;
    engine::Ref<engine::VirtualCamera> CraftBodySelect;
    engine::Ref<engine::VirtualCamera> CraftPartSelect;
    engine::Ref<engine::VirtualCamera> CraftPartSelectAway;
    engine::Ref<engine::VirtualCamera> StartFight;
    bool waiter = false;

    void ChangeCraftCameraStatus(bool away);
    void Status_CraftBodySelect();
    void Status_StartFightSelect();
    void ChangeCameraToPerspective(std::function<void()> middle, std::function<void()> end,
                                   engine::Transform* follow);
    void EnableFightCamera() { waiter = true; }
    void ChangeCameraToFight(engine::Transform* follow);
    void ChangeFightCamera(bool close, engine::Transform* follow);

    void Awake() override { Instance = this; }
    void Start() override;
    void VisitFields(engine::FieldVisitor& v) override {
        FIELD(v, PerspectiveCamera);
        FIELD(v, OrthographicCamera);
        FIELD(v, Environment);
        FIELD(v, FightCloseCamera);
        FIELD(v, FightAwayCamera);
        FIELD(v, CraftBodySelect);
        FIELD(v, CraftPartSelect);
        FIELD(v, CraftPartSelectAway);
        FIELD(v, StartFight);
    }

  private:
    void CloseAllCameras();
    engine::Routine ChangeRoutine(bool threeD, std::function<void()> middle,
                                  std::function<void()> end, engine::Ref<engine::Transform> follow);
};
