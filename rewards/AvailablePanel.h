#pragma once
// The offer of a wheel spin after a won boss level: tapping it fades it out and then runs the
// action the panel manager handed it.
#include <functional>

#include "platform/core/Behaviour.h"

class AvailablePanel : public engine::Behaviour {
    COMPONENT(AvailablePanel)
  public:
    std::function<void()> _action;

    void ButtonClicked();
    void ActionCallBacker(std::function<void()> action) { _action = std::move(action); }

    void Awake() override;
};
