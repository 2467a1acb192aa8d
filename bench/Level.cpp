// The game headless as the bot plays it: a whole level from scene load to the result panel,
// one fight frame against a bare Bullet step of the same bodies, and the load of a level scene.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "app/Bot.h"
#include "app/Drive.h"
#include "app/GameSession.h"
#include "app/Sim.h"
#include "core/Data.h"
#include "platform/log/Log.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

// A session on a fresh temporary data folder, removed again at the end.
struct Session {
    std::string dir;
    std::unique_ptr<app::GameSession> session;

    explicit Session(uint64_t seed) {
        dir = (std::filesystem::temp_directory_path() / "chimera-bench-XXXXXX").string();
        if (!mkdtemp(dir.data())) dir.clear();
        app::Options options;
        options.headless = true;
        options.dataDir = dir;
        options.seed = seed;
        session = std::make_unique<app::GameSession>(options);
        if (session->Start() != 0) session.reset();
    }
    ~Session() {
        session.reset();
        std::error_code ec;
        if (!dir.empty()) std::filesystem::remove_all(dir, ec);
    }
    engine::Engine& e() { return session->engine(); }
};

void BM_WholeLevel(benchmark::State& state) {
    engine::Log::SetConsoleMinimumLevel(engine::LogLevel::Error);
    Session s(1);
    if (!s.session) return state.SkipWithError("no session");
    app::RunUntil(
        s.e(), [&] { return app::LevelSceneReady(s.e()); }, 10.0);
    int levels = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const app::LevelResult r = app::PlayLevel(s.e(), nullptr, app::Until::NextLevel);
        if (r.status != 0) return state.SkipWithError("the bot got stuck");
        ++levels;
    }
    // Levels per wall minute on this one thread.
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.counters["levels_per_min"] = wall > 0 ? levels * 60.0 / wall : 0;
}
// Four levels a repetition: the first ones of a fresh player, tutorial included.
BENCHMARK(BM_WholeLevel)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(4)
    ->Repetitions(5)
    ->UseRealTime();

// Fight frames at 50 per second, so each frame holds exactly one physics step. Frames after
// the level has ended are stepped but not counted: the world stands still under its panels.
void BM_FightFrame(benchmark::State& state) {
    engine::Log::SetConsoleMinimumLevel(engine::LogLevel::Error);
    Session s(1);
    if (!s.session) return state.SkipWithError("no session");
    if (app::PlayLevel(s.e(), nullptr, app::Until::Fight).status != 0)
        return state.SkipWithError("the bot did not reach the fight");
    s.e().SetFrameRate(50.0);
    btDiscreteDynamicsWorld& world = s.e().Service<engine::PhysicsWorld>().bullet();
    double frame = 0, bare = 0;
    int64_t frames = 0;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        if (!engine::Physics::autoSimulation()) {
            s.e().Step();
            continue;
        }
        const auto t0 = Clock::now();
        s.e().Step();
        const auto t1 = Clock::now();
        world.stepSimulation(0.02f, 1, 0.02f);
        const auto t2 = Clock::now();
        frame += std::chrono::duration<double>(t1 - t0).count();
        bare += std::chrono::duration<double>(t2 - t1).count();
        ++frames;
    }
    state.counters["frame_us"] = frame / static_cast<double>(frames) * 1e6;
    state.counters["bare_step_us"] = bare / static_cast<double>(frames) * 1e6;
    state.counters["ratio"] = bare > 0 ? frame / bare : 0;
    state.counters["frames"] = static_cast<double>(frames);
}
BENCHMARK(BM_FightFrame)->Iterations(600)->Repetitions(5);

// How the fight frame grows with the player's creature: the Rabbit of level 30 with the first 2,
// 5 or 6 parts of the list (3, 7 and 9 pieces: legs, arms and wings come in pairs). The level's
// budget pays for five; the sixth is bought with the rewarded top-up, as a player can.
void BM_FightFrameParts(benchmark::State& state) {
    engine::Log::SetConsoleMinimumLevel(engine::LogLevel::Error);
    static const char* const kParts[] = {"OstrichLegs", "PelicanHead", "MantisArms",
                                         "IguanaTail",  "SharkFin",    "BatWing"};
    app::Build build{"Rabbit", {}};
    for (int64_t i = 0; i < state.range(0); ++i) build.parts.push_back(kParts[i]);
    build.topUp = state.range(0) > 5;
    Session s(1);
    if (!s.session) return state.SkipWithError("no session");
    // Before the first frame: the start-up scene reads the stored level after 0.1 s.
    app::WriteProgressUpTo(30);
    if (app::PlayLevel(s.e(), &build, app::Until::Fight).status != 0)
        return state.SkipWithError("the bot did not reach the fight");
    s.e().SetFrameRate(50.0);
    double frame = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        const bool simulating = engine::Physics::autoSimulation();
        const auto t0 = std::chrono::steady_clock::now();
        s.e().Step();
        if (!simulating) continue;  // as BM_FightFrame
        frame += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        ++frames;
    }
    state.counters["frame_us"] = frame / static_cast<double>(frames) * 1e6;
    int pieces = 0;
    for (const std::string& part : build.parts)
        pieces +=
            part.ends_with("Legs") || part.ends_with("Arms") || part.ends_with("Wing") ? 2 : 1;
    state.counters["pieces"] = pieces;
}
BENCHMARK(BM_FightFrameParts)->Arg(2)->Arg(5)->Arg(6)->Iterations(300)->Repetitions(3);

// One whole level later in the game, from its scene load to the result panel, on a fresh player
// holding the progress of every level before it (the session's start is not timed).
void BM_WholeLevelAt(benchmark::State& state) {
    engine::Log::SetConsoleMinimumLevel(engine::LogLevel::Error);
    const int level = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto s = std::make_unique<Session>(1);
        if (!s->session) return state.SkipWithError("no session");
        app::WriteProgressUpTo(level);
        state.ResumeTiming();
        if (app::PlayLevel(s->e(), nullptr, app::Until::ResultPanel).status != 0)
            return state.SkipWithError("the bot got stuck");
        state.PauseTiming();
        s.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_WholeLevelAt)
    ->Arg(1)
    ->Arg(30)
    ->Arg(60)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(3)
    ->UseRealTime();

void BM_SceneLoad(benchmark::State& state) {
    engine::Log::SetConsoleMinimumLevel(engine::LogLevel::Error);
    Session s(1);
    if (!s.session) return state.SkipWithError("no session");
    for (auto _ : state) {
        // A level scene replaces the last one; the first frame runs every Awake and Start.
        s.e().LoadSceneNow(1);
        s.e().Step();
    }
}
BENCHMARK(BM_SceneLoad)->Unit(benchmark::kMillisecond)->Iterations(50)->Repetitions(5);

}  // namespace

BENCHMARK_MAIN();
