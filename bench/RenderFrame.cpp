// CPU time of the renderer for one frame of the first level scene: gathering the draw requests,
// the canvas draw list and the particles, building the vertex data and issuing the GL calls. The
// GPU's own work is left out: it is waited for outside the timed part of each iteration. Run in
// both modes: /0 normal (60 drawn frames a second), /1 low power (30, fewer shadows and
// particles); "draw_ms_per_s" is what a second of play costs the renderer in each.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <chrono>
#include <cstdio>
#include <filesystem>

#include "app/GameSession.h"
#include "app/render/GlRenderer.h"
#include "app/window/Window.h"
#include "core/LowPower.h"
#include "platform/log/Log.h"

namespace {

void BM_RenderLevelFrame(benchmark::State& state) {
    app::UseOffscreenDriver();
    app::WindowConfig config;
    config.visible = false;
    config.vsync = false;
    std::string error;
    std::unique_ptr<app::Window> window = app::Window::Open(config, &error);
    if (!window) {
        state.SkipWithError(("no GL context: " + error).c_str());
        return;
    }
    std::string dir = (std::filesystem::temp_directory_path() / "chimera-bench-XXXXXX").string();
    if (!mkdtemp(dir.data())) {
        state.SkipWithError("no temporary folder");
        return;
    }
    engine::Log::SetConsoleMinimumLevel(engine::LogLevel::Warning);
    {
        app::Options options;
        options.dataDir = dir;
        app::GameSession session(options);
        window->UpdateScreenSize();
        if (session.Start() != 0) {
            state.SkipWithError("content did not load");
            return;
        }
        for (int i = 0; i < 90; ++i) session.engine().Step();  // into the level
        app::GlRenderer renderer;
        if (!renderer.Init(scenes::DefaultContentDir(), &error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        const bool lowPower = state.range(0) != 0;
        renderer.SetLowPower(lowPower);
        int w = 0, h = 0;
        window->DrawableSize(w, h);
        renderer.Render(w, h);  // paints the sprites once, as the first frame of a run does
        app::GlRenderer::WaitForGpu();
        double seconds = 0;
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            renderer.Render(w, h);
            const auto end = std::chrono::steady_clock::now();
            const double took = std::chrono::duration<double>(end - start).count();
            seconds += took;
            state.SetIterationTime(took);
            app::GlRenderer::WaitForGpu();
        }
        state.counters["meshes"] = renderer.stats().meshInstances;
        state.counters["draw_calls"] = renderer.stats().drawCalls;
        state.counters["particles"] = renderer.stats().particles;
        const double fps = lowPower ? LowPower::DrawnFramesPerSecond : 60.0;
        state.counters["draw_ms_per_s"] =
            seconds / static_cast<double>(state.iterations()) * fps * 1000.0;
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_RenderLevelFrame)
    ->ArgName("low_power")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
