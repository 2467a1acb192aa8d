/*
 * Times the start-up phases on the boot clock, counted from the process's own start. A mark turns
 * the time since the previous one into a line, then moves the queued details in beneath it, so a
 * detail must be given before the mark of the phase it belongs to. Printing ends with the last
 * mark's time as the total.
 */
#include "app/window/StartupReport.h"

#include <time.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>

namespace app {
namespace {

// The process's start in seconds of the boot clock, from field 22 of /proc/self/stat; -1 when
// unknown.
double ProcessStartBootSeconds() {
    std::ifstream in("/proc/self/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The command name in field 2 may hold spaces; the fields after it follow its closing ')'.
    const size_t close = stat.rfind(')');
    if (close == std::string::npos) return -1;
    // Skipping two characters passes the ')' and the space after it, so the first word read is
    // field 3. Field 22 is in clock ticks: 12345 at 100 a second gives 123.45 s.
    std::istringstream fields(stat.substr(close + 2));
    std::string field;
    for (int i = 3; i <= 22 && fields >> field; ++i)
        if (i == 22) return std::stod(field) / static_cast<double>(sysconf(_SC_CLK_TCK));
    return -1;
}

double BootSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_BOOTTIME, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

}  // namespace

double StartupReport::SecondsSinceProcessStart() {
    static const double startBoot = ProcessStartBootSeconds();
    static const auto firstCall = std::chrono::steady_clock::now();
    if (startBoot >= 0) return BootSeconds() - startBoot;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - firstCall).count();
}

void StartupReport::Mark(std::string phase) {
    const double now = SecondsSinceProcessStart();
    // Marks at 0.2 s and 0.5 s give lines of 200 ms and 300 ms.
    lines_.push_back({std::move(phase), now - last_, false});
    for (Line& l : pending_) lines_.push_back(std::move(l));
    pending_.clear();
    last_ = now;
}

void StartupReport::Detail(std::string part, double seconds) {
    pending_.push_back({std::move(part), seconds, true});
}

void StartupReport::Print(std::FILE* out) const {
    for (const Line& l : lines_)
        std::fprintf(out, "startup: %s%-34s %7.1f ms\n", l.detail ? "  " : "", l.name.c_str(),
                     l.seconds * 1e3);
    std::fprintf(out, "startup: %-34s %7.1f ms\n", "first frame presented at", last_ * 1e3);
}

}  // namespace app
