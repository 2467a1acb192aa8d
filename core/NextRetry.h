#pragma once
// Two small buttons that end the running level on the spot: Next as won, Retry as lost.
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
