#pragma once
// `chimera --startup-report`: where the time from the process's start to the window's first
// presented frame went, one line per phase.
#include <cstdio>
#include <string>
#include <vector>

namespace app {

class StartupReport {
  public:
    // Seconds since the kernel started this process (so the program's loading counts too);
    // since the first call when the system does not say.
    static double SecondsSinceProcessStart();

    // Closes the phase that ran since the last mark (or since the process started).
    void Mark(std::string phase);
    // A part of the phase about to be marked, reported on a line of its own beneath it.
    void Detail(std::string part, double seconds);
    void Print(std::FILE* out) const;

  private:
    struct Line {
        std::string name;
        double seconds;
        bool detail;
    };
    std::vector<Line> lines_;
    std::vector<Line> pending_;
    double last_ = 0;
};

}  // namespace app
