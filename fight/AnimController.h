#pragma once
// On every piece of a fighter: drives the piece's animator from the fighter's state (the walk
// speed, and the endless attack of a head).
#include "platform/anim/Animator.h"
#include "platform/core/Behaviour.h"

class AiController;

class AnimController : public engine::Behaviour {
    COMPONENT(AnimController)
  public:
    bool head = false;
    engine::Ref<AiController> controller;
    engine::Ref<engine::Animator> anim;
    bool ended = false;
    float randomValue = 1;

    // For animation events of the scene.
    void EndIt() { ended = true; }

    void Start() override;
    void Update() override;
    bool HandleMessage(std::string_view message) override;
    void VisitFields(engine::FieldVisitor& v) override { FIELD(v, head); }
};
