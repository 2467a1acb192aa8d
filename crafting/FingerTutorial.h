#pragma once
// The fight-start hint: fades away once the player has moved (touched the screen or pressed a
// steering key), and not before it has shown for three seconds.
#include "platform/core/Behaviour.h"

class FingerTutorial : public engine::Behaviour {
    COMPONENT(FingerTutorial)
  public:
    // Seconds the hint takes to fade out.
    float fadeSeconds = 1;

    void Start() override;
    void Update() override;
    void VisitFields(engine::FieldVisitor& v) override { FIELD(v, fadeSeconds); }

  private:
    engine::Routine Close();
    bool inputgetted = false;
};
