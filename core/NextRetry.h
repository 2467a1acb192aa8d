#pragma once
// Two small buttons that end the running level on the spot: Next as won, Retry as lost. They are
// a tester's controls: the level canvas keeps them under an inactive "DebugControls" object
// until a tester's run shows them.
#include "platform/core/Behaviour.h"

class Next : public engine::Behaviour {
    COMPONENT(Next)
  public:
    void ButtonRetry();
    void Awake() override;
};

class Retry : public engine::Behaviour {
    COMPONENT(Retry)
  public:
    void ButtonRetry();
    void Awake() override;
};

// Shows the tester's buttons of the loaded level; false when it has none.
bool ShowDebugControls();
