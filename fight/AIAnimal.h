#pragma once
// A marker that may sit on opponent templates; it carries no data or behaviour.
#include "platform/core/Behaviour.h"

class AIAnimal : public engine::Behaviour {
    COMPONENT(AIAnimal)
};
