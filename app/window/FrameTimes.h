#pragma once
// Where the time of a frame goes, for the F3 overlay: the whole frame, the engine's update, the
// physics steps inside it and the renderer's CPU work, smoothed over recent frames.
#include <string>
#include <vector>

#include "platform/core/EngineService.h"

namespace app {

// Times the physics steps from the engine's own phases: each step runs between the fixed tweens
// and the contact callbacks.
class PhysicsTimer final : public engine::EngineService {
  public:
    void OnPhase(engine::FramePhase phase, float dt) override;
    unsigned Phases() const override {
        return engine::PhaseBit(engine::FramePhase::FixedTweens) |
               engine::PhaseBit(engine::FramePhase::Contacts);
    }
    // Seconds spent stepping since the last call.
    double Take();

  private:
    double stepStart_ = 0;
    double total_ = 0;
};

class FrameTimes {
  public:
    void Add(double frame, double update, double physics, double draw);
    std::vector<std::string> Lines() const;

  private:
    double frame_ = 0, update_ = 0, physics_ = 0, draw_ = 0;
    bool first_ = true;
};

}  // namespace app
