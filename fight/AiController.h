#pragma once
// One fighter, player or opponent. The scene-set tuning lives here already so level content can
// author its opponents; the fight loop itself comes with the fight work.
#include "platform/core/Behaviour.h"
#include "platform/math/Vector3.h"

class AiController : public engine::Behaviour {
    COMPONENT(AiController)
public:
    bool isPleyer = false;
    bool isBoss = false;
    float moveSpeed = -1.5f;
    bool hasWings = false;
    bool isVertical = false;
    bool hasFrogLegs = false;
    bool hasLegs = true;
    float OverrideHealth = 0;
    engine::Vector3 useAxis{1, 0, 0};

    void VisitFields(engine::FieldVisitor& v) override {
        FIELD(v, isPleyer);
        FIELD(v, isBoss);
        FIELD(v, moveSpeed);
        FIELD(v, hasWings);
        FIELD(v, isVertical);
        FIELD(v, hasFrogLegs);
        FIELD(v, hasLegs);
        FIELD(v, OverrideHealth);
        FIELD(v, useAxis);
    }
};

// Markers that may sit on fighter templates.
class AIAnimal : public engine::Behaviour {
    COMPONENT(AIAnimal)
};
class FrogJumper : public engine::Behaviour {
    COMPONENT(FrogJumper)
};
