#pragma once
// Base of the special part behaviours (wings, frog legs, ...) that a part template lists; each
// one's Create runs once at fight start.
#include "platform/core/Behaviour.h"

class AiController;

class BodyPartCustomBehaviour : public engine::Behaviour {
public:
    virtual void Create(AiController& fighter) { (void)fighter; }
};
