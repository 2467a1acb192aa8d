/*
 * Holds delayed callbacks until the unscaled clock reaches their due time, then hands them to the
 * main-thread queue. After forwards to Schedule, which stores the timer, and OnPhase collects the
 * due ones in the Input phase.
 */
#include "platform/sdk/ServiceTimers.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/MainThreadQueue.h"

namespace engine::sdk {

ServiceTimers& ServiceTimers::Current() {
    return Engine::Current().Service<ServiceTimers>();
}

void ServiceTimers::After(double seconds, std::function<void()> fn) {
    Current().Schedule(seconds, std::move(fn));
}

void ServiceTimers::Schedule(double seconds, std::function<void()> fn) {
    if (!fn) return;
    Engine& e = Engine::Current();
    // Zero or negative delays are never stored, so pending() does not count them.
    if (seconds <= 0) {
        e.mainThreadQueue()->Post(std::move(fn));
        return;
    }
    timers_.push_back({e.time().unscaledTime + seconds, next_++, std::move(fn)});
}

void ServiceTimers::OnPhase(FramePhase phase, float) {
    if (phase != FramePhase::Input || timers_.empty()) return;
    Engine& e = Engine::Current();
    // The small margin keeps rounding in the summed clock from delaying a timer by a frame.
    const double now = e.time().unscaledTime + 1e-9;
    std::vector<Timer> due;
    for (auto it = timers_.begin(); it != timers_.end();) {
        if (it->due <= now) {
            due.push_back(std::move(*it));
            it = timers_.erase(it);
        } else {
            ++it;
        }
    }
    std::sort(due.begin(), due.end(), [](const Timer& a, const Timer& b) {
        // Timers due at 10.2 and 10.1 that fall in one frame are posted 10.1 first; equal times
        // keep call order.
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    // The queue is drained right after this phase, so a due callback runs in this frame.
    for (auto& t : due) e.mainThreadQueue()->Post(std::move(t.fn));
}

}  // namespace engine::sdk
