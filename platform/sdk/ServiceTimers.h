#pragma once
// Latency for the service stand-ins: a callback due after some seconds of the unscaled clock
// (virtual in headless runs), handed to the main-thread queue in the first frame that reaches
// its time. Game time scale and pauses don't hold it up, as they don't hold up a real network.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/EngineService.h"

namespace engine::sdk {

class ServiceTimers : public EngineService {
  public:
    static ServiceTimers& Current();
    // Posts `fn` once `seconds` of unscaled time have passed; 0 means the next drain. Callbacks
    // due in the same frame are posted in the order of their due times, then of their calls.
    static void After(double seconds, std::function<void()> fn);

    void Schedule(double seconds, std::function<void()> fn);
    size_t pending() const { return timers_.size(); }
    void OnPhase(FramePhase phase, float dt) override;
    unsigned Phases() const override { return PhaseBit(FramePhase::Input); }
    bool RunsWhilePaused() const override { return true; }

  private:
    struct Timer {
        double due;
        uint64_t order;
        std::function<void()> fn;
    };
    std::vector<Timer> timers_;
    uint64_t next_ = 0;
};

}  // namespace engine::sdk
