#pragma once
// The prize wheel's panel. The panel manager hands it the end action and asks it to grant and
// close; the wheel itself (slices, spin, claim) is built with the fight and boss-road work, and
// until then no level scene carries one, so a won boss level stops at the wheel offer.
#include <functional>

#include "platform/core/Behaviour.h"

class FortuneWheelUI : public engine::Behaviour {
    COMPONENT(FortuneWheelUI)
public:
    std::function<void(bool)> _action;

    void GetResults();
    void Off();
    // Tells the picker wheel its reward was taken; no effect on the game.
    void RewardTaken() {}
};
