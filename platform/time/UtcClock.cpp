/*
 * Gives UTC time either from the system clock or from an offset added to the engine's unscaled
 * time. The mode and offset live in an engine service, so they last as long as that engine. Now
 * picks the source, and the setters do nothing when there is no current engine.
 */
#include "platform/time/UtcClock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "platform/core/Engine.h"

namespace engine {
namespace {

struct UtcClockState : EngineService {
    bool system = false;
    // Reading minus unscaled time, for the virtual clock.
    double offset = static_cast<double>(UtcClock::kVirtualEpoch);
};

UtcClockState* State() {
    Engine* e = Engine::TryCurrent();
    return e ? &e->Service<UtcClockState>() : nullptr;
}

double SystemNow() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

double UtcClock::Now() {
    UtcClockState* s = State();
    if (!s) return static_cast<double>(kVirtualEpoch);
    if (s->system) return SystemNow();
    return s->offset + Engine::Current().time().unscaledTime;
}

int64_t UtcClock::NowSeconds() {
    return static_cast<int64_t>(std::floor(Now()));
}

void UtcClock::UseVirtual(int64_t epochSeconds) {
    if (UtcClockState* s = State()) {
        s->system = false;
        s->offset = static_cast<double>(epochSeconds);
    }
}

void UtcClock::UseSystem() {
    if (UtcClockState* s = State()) s->system = true;
}

bool UtcClock::usesSystem() {
    UtcClockState* s = State();
    return s && s->system;
}

void UtcClock::Set(double seconds) {
    if (UtcClockState* s = State()) {
        s->system = false;
        // Solves Now's sum for the offset: Set(1000) at unscaled time 5 stores 995, so the clock
        // reads 1002 at unscaled time 7.
        s->offset = seconds - Engine::Current().time().unscaledTime;
    }
}

std::string UtcClock::ToIso8601(double seconds) {
    const double whole = std::floor(seconds);
    const auto t = static_cast<std::time_t>(whole);
    std::tm tm{};
    gmtime_r(&t, &tm);
    // Flooring keeps the fraction non-negative even before 1970: -0.25 gives second -1 and 750 ms.
    // A fraction of 0.9996 rounds to 1000, which is printed as 999 because nothing carries into
    // the seconds.
    const int millis = static_cast<int>(std::lround((seconds - whole) * 1000.0));
    char buf[96];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900,
                  tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
                  millis > 999 ? 999 : millis);
    return buf;
}

}  // namespace engine
