#pragma once
// The animation behaviour of a fighter's piece. The game core only marks head pieces; the walk
// and attack animation rules come with the fight work.
#include "platform/core/Behaviour.h"

class AnimController : public engine::Behaviour {
    COMPONENT(AnimController)
public:
    bool head = false;

    void VisitFields(engine::FieldVisitor& v) override { FIELD(v, head); }
};
