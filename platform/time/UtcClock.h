#pragma once
// Wall-clock UTC for the services that deal in dates: the attribution record, event logs,
// reminder notifications. Headless runs and tests read a virtual clock, a fixed epoch plus the
// engine's unscaled time, so their logs and schedules are the same on every run; the window reads
// the system clock. The clock belongs to the current engine, so tests that set it start afresh.
#include <cstdint>
#include <string>

namespace engine {

class UtcClock {
  public:
    // 2027-01-01T00:00:00Z: the virtual clock's reading at unscaled time 0.
    static constexpr int64_t kVirtualEpoch = 1798761600;

    // Seconds since 1970-01-01T00:00:00Z.
    static double Now();
    static int64_t NowSeconds();
    // The virtual clock, reading `epochSeconds` at unscaled time 0 (the default for an engine).
    static void UseVirtual(int64_t epochSeconds = kVirtualEpoch);
    static void UseSystem();
    static bool usesSystem();
    // Tests: the clock reads `seconds` now and runs on with unscaled time.
    static void Set(double seconds);

    // "2027-01-01T00:00:05.250Z"
    static std::string ToIso8601(double seconds);
};

}  // namespace engine
