#pragma once
// Base of the screen panels: one set-up step that each panel extends.
#include "platform/core/Behaviour.h"

class UIBehaviour : public engine::Behaviour {
  public:
    virtual void Initialize() {}
};
