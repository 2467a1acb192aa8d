#pragma once
// A marker that may sit on frog-leg templates; it carries no data or behaviour.
#include "platform/core/Behaviour.h"

class FrogJumper : public engine::Behaviour {
    COMPONENT(FrogJumper)
};
