#pragma once
// The camera director. Game code reaches it only through Instance; the crafting and fight views
// are switched by the fight work.
#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"

class CameraController : public engine::Behaviour {
    COMPONENT(CameraController)
public:
    static inline engine::Ref<CameraController> Instance;

    // Switches to the fight view following `follow`.
    void ChangeCameraToFight(engine::Transform* follow);
    int fightSwitches = 0;

    void Awake() override { Instance = this; }
};
