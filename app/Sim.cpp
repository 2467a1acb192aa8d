#include "app/Sim.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/Bot.h"
#include "app/GameSession.h"
#include "core/Data.h"
#include "platform/log/Log.h"
#include "platform/prefs/PlayerPrefs.h"

namespace app {
namespace {

constexpr int kSweepLevels = 60;

struct Stats {
    int runs = 0, wins = 0;
    double seconds = 0, health = 0;
    std::string build;  // the first run's body and parts
};

// One fight on a fresh temporary data folder; status as PlayLevel's.
int SimulateOnce(const Options& options, int level, const Build* build, uint64_t seed,
                 Stats& stats) {
    std::string dir = (std::filesystem::temp_directory_path() / "chimera-sim-XXXXXX").string();
    if (!mkdtemp(dir.data())) {
        std::fprintf(stderr, "chimera: cannot make a temporary data folder\n");
        return 1;
    }
    Options run = options;
    run.dataDir = dir;
    run.seed = seed;
    int status = 0;
    {
        GameSession session(run);
        status = session.Start();
        if (status == 0) {
            // Before the first frame: the start-up scene reads the stored level after 0.1 s.
            WriteProgressUpTo(level);
            const LevelResult r = PlayLevel(session.engine(), build, Until::ResultPanel);
            status = r.status;
            if (status == 0) {
                stats.runs += 1;
                stats.wins += r.win ? 1 : 0;
                stats.seconds += r.fightSeconds;
                stats.health += r.healthLeft;
                if (stats.build.empty()) {
                    stats.build = r.body;
                    for (const std::string& part : r.parts) stats.build += " " + part;
                }
            }
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    return status;
}

}  // namespace

void WriteProgressUpTo(int level) {
    int index = Data::CurrentUsableDataIndex();
    int bodies = Data::UsableBodyMaxIndex();
    int shop = Data::ActiveSiluete();
    // The win rules of the level manager and the result panel, applied to every level before
    // this one.
    for (int l = 1; l < level; ++l) {
        if (l % 2 == 0 && l <= 41) index += 2;
        if (l % 4 == 0 && l < 38) bodies += 1;
        if (l % 2 == 0) shop += 2;
    }
    Data::SetLevel(level);
    Data::SetLevelShow(level);
    Data::SetCurrentUsableDataIndex(index);
    Data::SetUsableBodyMaxIndex(bodies);
    Data::SetActiveSiluete(shop);
    engine::PlayerPrefs::Save();
}

int RunSim(const Options& options) {
    engine::Log::SetConsoleMinimumLevel(engine::LogLevel::Error);
    if (options.command.size() != 1) {
        std::fprintf(stderr, "chimera: sim takes no further words\n");
        return 2;
    }
    if (options.sweep) {
        const int runs = options.runs > 0 ? options.runs : 3;
        std::printf("level  wins  win_rate  mean_fight_s  mean_health_left  build\n");
        const int first = options.simLevel > 0 ? options.simLevel : 1;
        const int last = options.simLevel > 0 ? options.simLevel : kSweepLevels;
        for (int level = first; level <= last; ++level) {
            Stats s;
            for (int i = 0; i < runs; ++i)
                if (const int rc = SimulateOnce(options, level, nullptr, options.seed + i, s);
                    rc != 0)
                    return rc;
            std::printf("%5d  %4d  %8.2f  %12.2f  %16.1f  %s\n", level, s.wins,
                        static_cast<double>(s.wins) / s.runs, s.seconds / s.runs, s.health / s.runs,
                        s.build.c_str());
            std::fflush(stdout);
        }
        return 0;
    }
    if (options.simLevel < 1 || options.simBody.empty() || options.simParts.empty()) {
        std::fprintf(stderr,
                     "chimera: sim needs --level, --body and --parts, or --sweep\n"
                     "usage: chimera sim --level L --body NAME --parts A,B,... [--runs M] "
                     "[--seed S]\n");
        return 2;
    }
    const Build build{options.simBody, options.simParts};
    const int runs = options.runs > 0 ? options.runs : 20;
    Stats s;
    for (int i = 0; i < runs; ++i)
        if (const int rc = SimulateOnce(options, options.simLevel, &build, options.seed + i, s);
            rc != 0)
            return rc;
    std::printf(
        "level %d body %s: %d runs, win rate %.2f, mean fight %.2f s, mean health left %.1f\n",
        options.simLevel, options.simBody.c_str(), s.runs, static_cast<double>(s.wins) / s.runs,
        s.seconds / s.runs, s.health / s.runs);
    return 0;
}

}  // namespace app
