#include "app/window/FrameTimes.h"

#include <chrono>
#include <cstdio>

namespace app {
namespace {

double Seconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::string Line(const char* name, double seconds) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%-8s %6.2f ms", name, seconds * 1000.0);
    return buf;
}

}  // namespace

void PhysicsTimer::OnPhase(engine::FramePhase phase, float) {
    // Whatever the order of services within a phase, the step itself lies between these two.
    if (phase == engine::FramePhase::FixedTweens) stepStart_ = Seconds();
    if (phase == engine::FramePhase::Contacts && stepStart_ > 0) {
        total_ += Seconds() - stepStart_;
        stepStart_ = 0;
    }
}

double PhysicsTimer::Take() {
    const double t = total_;
    total_ = 0;
    return t;
}

void FrameTimes::Add(double frame, double update, double physics, double draw) {
    // Exponential smoothing keeps the numbers readable at 60 changes a second.
    const double k = first_ ? 1.0 : 0.1;
    first_ = false;
    frame_ += (frame - frame_) * k;
    update_ += (update - update_) * k;
    physics_ += (physics - physics_) * k;
    draw_ += (draw - draw_) * k;
}

std::vector<std::string> FrameTimes::Lines() const {
    char fps[64];
    std::snprintf(fps, sizeof fps, "%.0f fps", frame_ > 0 ? 1.0 / frame_ : 0.0);
    return {Line("frame", frame_), Line("update", update_), Line("physics", physics_),
            Line("draw", draw_), fps};
}

}  // namespace app
