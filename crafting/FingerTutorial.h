#pragma once
// The fight-start hint: goes away a second after the player has touched the screen, and not
// before it has shown for three seconds.
#include "platform/core/Behaviour.h"

class FingerTutorial : public engine::Behaviour {
    COMPONENT(FingerTutorial)
  public:
    void Start() override;
    void Update() override;

  private:
    engine::Routine Close();
    bool inputgetted = false;
};
