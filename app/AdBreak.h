#pragma once
// The game under a full-screen ad, as on a phone: the app is paused while the ad is up and
// game time stands still; when the ad leaves, time goes on and the app resumes once the
// network's answers to the close have come in, so the resume only ends a show whose close
// never came.
#include "platform/core/EngineService.h"

namespace app {

class AdBreak final : public engine::EngineService {
  public:
    AdBreak();
    ~AdBreak() override;
    void OnPhase(engine::FramePhase phase, float dt) override;
    unsigned Phases() const override { return engine::PhaseBit(engine::FramePhase::Input); }
    bool paused() const { return paused_; }

    // Unscaled seconds between an ad leaving the screen and the app's resume.
    static constexpr double kResumeDelay = 0.25;

  private:
    void Leave();

    int listener_ = 0;
    bool paused_ = false;
    float scaleBefore_ = 1;
};

}  // namespace app
