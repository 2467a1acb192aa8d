#pragma once
// Base of the special part behaviours (wings, frog legs) that a part template lists; the fight
// set-up calls Create once on each when the fight begins.
#include "platform/core/Behaviour.h"

class BodyPartCustomBehaviour : public engine::Behaviour {
  public:
    bool isCreated = false;

    virtual void Create() { isCreated = true; }
};
