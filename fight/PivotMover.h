#pragma once
// An editor marker without behaviour.
#include "platform/core/Behaviour.h"

class PivotMover : public engine::Behaviour {
    COMPONENT(PivotMover)
};
