#pragma once
// The follow anchor of the player's fighter: the fight cameras and the player's bar follow it.
// It trails the fighter on the movement axis with an offset that eases over when it changes.
#include "platform/core/Behaviour.h"

class AiController;

class PlayerObjectFollower : public engine::Behaviour {
    COMPONENT(PlayerObjectFollower)
  public:
    bool created = false;
    engine::Ref<AiController> target;
    float y = 0;
    float x = 0;
    float z = 0;
    float zOffset = 0;
    float multiplier = 1;

    void Create(AiController& follow);
    void ZChanged(float value);

    void Update() override;
    void VisitFields(engine::FieldVisitor& v) override {
        FIELD(v, zOffset);
        FIELD(v, multiplier);
    }
};
