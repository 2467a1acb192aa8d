// `chimera replay FILE`: a saved fight played again, in the window or checked headless.
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/FightReplay.h"
#include "app/render/GlRenderer.h"
#include "app/window/Window.h"
#include "platform/log/Log.h"
#include "scenes/GameLoader.h"

namespace app {
namespace {

// What a viewer sees after the last recorded frame: the fall and the fighters at rest.
constexpr double kAfterSeconds = 3.0;

// Whether the replay ran as the record says; 0 when it did. A replay that departs by a fraction
// of a millimetre (the crafting before it went another way) still tells how it ended.
int Verdict(const FightReplay& replay) {
    const FightRecord& r = replay.record();
    if (replay.firstDeparture() < 0) {
        std::printf("replay of level %d: %zu frames, the same fight frame for frame\n", r.level,
                    r.frames.size());
        return 0;
    }
    std::printf("replay of level %d: departs from the saved fight at frame %ld of %zu", r.level,
                replay.firstDeparture(), r.frames.size());
    const FightRecordLog* log = replay.log();
    if (r.ended && log && log->ended)
        std::printf(
            "; the fight was %s with %.0f to %.0f health left, the replay %s with %.0f to "
            "%.0f",
            r.playerWon ? "won" : "lost", static_cast<double>(r.playerHealthLeft),
            static_cast<double>(r.opponentHealthLeft), log->playerWon ? "won" : "lost",
            static_cast<double>(log->playerHealthLeft),
            static_cast<double>(log->opponentHealthLeft));
    std::printf("\n");
    return 1;
}

// A replay that runs past its recorded frames is played on (up to a minute) to see its end.
constexpr int kPlayOnFrames = 3600;

int CheckHeadless(FightReplay& replay) {
    while (!replay.done()) replay.Step();
    for (int i = 0;
         i < kPlayOnFrames && replay.log() && !replay.log()->ended && replay.firstDeparture() >= 0;
         ++i)
        replay.Step();
    return Verdict(replay);
}

int PlayInWindow(const Options& options, FightRecord record) {
    WindowConfig config;
    config.width = options.windowWidth;
    config.height = options.windowHeight;
    std::string error;
    std::unique_ptr<Window> window = Window::Open(config, &error);
    if (!window) {
        std::fprintf(stderr, "chimera: %s\n", error.c_str());
        return 4;
    }
    // A fight kept with its screen plays on that screen, drawn scaled into this window.
    window->KeepScreenSize(record.screenWidth, record.screenHeight);
    Options base = options;
    base.command.clear();
    FightReplay replay(std::move(record), base, [&] { window->UpdateScreenSize(); });
    if (!replay.ready()) return 1;
    GlRenderer renderer;
    const std::filesystem::path content = options.contentDir
                                              ? std::filesystem::path(*options.contentDir)
                                              : scenes::DefaultContentDir();
    if (!renderer.Init(content, &error)) {
        std::fprintf(stderr, "chimera: renderer: %s\n", error.c_str());
        return 4;
    }
    const int perDrawn = options.fast ? 2 : 1;
    WindowEvents events;
    double owed = 0, last = Window::Now(), after = 0;
    while (!events.quit && after < kAfterSeconds) {
        window->Pump(replay.engine(), events);
        const double now = Window::Now();
        owed += (now - last) * perDrawn;
        last = now;
        // Each recorded frame runs once its own time step has passed on the wall clock.
        for (int i = 0; i < 2 * perDrawn && owed > 0; ++i) {
            const size_t f = replay.frame();
            const double dt =
                replay.done() ? 1.0 / 60 : static_cast<double>(replay.record().frames[f].dt);
            if (replay.done()) after += dt;
            owed -= dt;
            replay.Step();
        }
        int w = 0, h = 0;
        window->DrawableSize(w, h);
        renderer.Render(w, h);
        window->Swap();
    }
    // A viewer who closed the window early saw only part of it.
    if (!replay.done()) return 0;
    Verdict(replay);
    return 0;
}

}  // namespace

int RunReplay(const Options& options) {
    engine::Log::SetConsoleMinimumLevel(engine::LogLevel::Error);
    std::string error;
    std::optional<FightRecord> record = LoadFightRecord(options.command[1], error);
    if (!record) {
        std::fprintf(stderr, "chimera: %s\n", error.c_str());
        return 2;
    }
    if (!options.headless && DisplayAvailable()) return PlayInWindow(options, std::move(*record));
    Options base = options;
    base.command.clear();
    base.headless = true;
    FightReplay replay(std::move(*record), base);
    if (!replay.ready()) return 1;
    return CheckHeadless(replay);
}

}  // namespace app
