#pragma once
// Drives an engine frame by frame and notes when the stand-ins' answers arrive, so a test can
// tell an answer given inside the call from one given in a later frame, and at what time.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace engine::testing {

class ServiceFrames {
  public:
    // Unscaled seconds since the engine started.
    double now() const { return engine_.time().unscaledTime; }
    // Steps frames until `seconds` of unscaled time have passed.
    void RunTo(double seconds) {
        while (now() < seconds - 1e-9) engine_.Step();
    }
    void Run(double seconds) { RunTo(now() + seconds); }

    // A callback that notes `what` with the time it ran.
    std::function<void()> Note(std::string what) {
        return [this, what] { arrivals.push_back({what, now()}); };
    }

    struct Arrival {
        std::string what;
        double at;
    };
    std::vector<Arrival> arrivals;
    Engine engine_;
};

}  // namespace engine::testing
