/*
 * Runs the game in a window, from start-up to exit status. The window and its GL context come
 * first, then the session, then the renderer, and after that the run becomes a screenshot, a
 * start-up report or real-time play. Play and the report share one frame routine that pumps
 * events, advances the engine, draws and swaps. When no window can be had, the default entry falls
 * back to the bot on a temporary data folder.
 */
#include "app/window/WindowRun.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "app/Bot.h"
#include "app/GameSession.h"
#include "app/audio/SdlAudio.h"
#include "app/render/GlRenderer.h"
#include "app/window/FrameTimes.h"
#include "app/window/PowerState.h"
#include "app/window/StartupReport.h"
#include "app/window/WatchAgainWindow.h"
#include "app/window/Window.h"
#include "core/LowPower.h"
#include "dressing/EnvironmentManager.h"
#include "platform/device/Reachability.h"
#include "platform/log/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/sdk/ads/AdScreen.h"
#include "scenes/GameLoader.h"

namespace app {
namespace {

// RunDefault takes this status as its cue to play headless instead, so any other failure that
// returned 4 would start the bot as well.
constexpr int kNoWindow = 4;

std::filesystem::path ContentDir(const Options& options) {
    return options.contentDir ? std::filesystem::path(*options.contentDir)
                              : scenes::DefaultContentDir();
}

int Screenshot(const Options& options, Window& window, engine::Engine& e, GlRenderer& renderer) {
    const double at = options.screenshotAt;
    if (options.fixedStep) {
        e.SetFrameRate(60.0);
        // The small margin absorbs rounding in the clock: for at = 1.0, a reading of 0.9999999999
        // after 60 steps ends the loop, where a bare comparison would run a 61st.
        while (e.time().unscaledTime + 1e-9 < at) {
            // Pump, which otherwise keeps the screen size up to date, is not called on this route.
            window.UpdateScreenSize();
            e.Step();
        }
    } else {
        const double start = Window::Now();
        double last = start;
        WindowEvents events;
        // Closing the window only cuts the wait short; the picture is still taken.
        while (Window::Now() - start < at && !events.quit) {
            window.Pump(e, events);
            const double now = Window::Now();
            e.Tick(now - last);
            last = now;
            int w = 0, h = 0;
            window.DrawableSize(w, h);
            renderer.Render(w, h);
            window.Swap();
        }
    }
    int w = 0, h = 0;
    window.DrawableSize(w, h);
    renderer.SetLowPower(LowPower::On());
    // Drawn once more with no swap after it, because a swap leaves the back buffer's contents
    // undefined and the pixels are read right below.
    renderer.Render(w, h);
    const std::vector<uint8_t> pixels = GlRenderer::ReadPixels(w, h);
    if (!GlRenderer::WritePng(*options.screenshot, w, h, pixels)) {
        std::fprintf(stderr, "chimera: cannot write %s\n", options.screenshot->c_str());
        return 1;
    }
    const RenderStats& st = renderer.stats();
    std::printf("%s: %dx%d at %.2f s, %d meshes, %d particles, %d ui vertices, %d draw calls\n",
                options.screenshot->c_str(), w, h, e.time().unscaledTime, st.meshInstances,
                st.particles, st.uiVertices, st.drawCalls);
    return 0;
}

int Play(Window& window, engine::Engine& e, GlRenderer& renderer) {
    PhysicsTimer& physics = e.Service<PhysicsTimer>();
    FrameTimes times;
    bool overlay = false;
    double last = Window::Now();
    WindowEvents events;
    while (!events.quit) {
        renderer.SetOverlay(overlay ? times.Lines() : std::vector<std::string>{});
        const double frameStart = Window::Now();
        // The engine moves on by the time between the last two frame starts, so waits for vsync
        // and low-power sleeps count as game time. The first frame gets almost nothing.
        const FrameSplit split = RunFrame(window, e, renderer, events, frameStart - last);
        // SetOverlay has already run for this frame, so the change shows from the next one.
        if (events.toggleOverlay) overlay = !overlay;
        times.Add(frameStart - last, split.update, physics.Take(), split.draw);
        last = frameStart;
        // Vsync paces a normal frame; a low-power one waits out the rest of its 30th.
        if (LowPower::On()) {
            // At 30 frames a second, one begun at 5.000 s and finished at 5.012 s has about 21 ms
            // left to sleep. A frame that overran gives a negative value and goes straight on.
            const double left = frameStart + 1 / LowPower::DrawnFramesPerSecond - Window::Now();
            if (left > 0) std::this_thread::sleep_for(std::chrono::duration<double>(left));
        }
    }
    // Like a phone app going away: whatever the game wrote is kept.
    engine::PlayerPrefs::Save();
    return 0;
}

}  // namespace

void ToggleNetwork() {
    using engine::NetworkReachability;
    // Names the state about to be set, not the present one. Switching back on gives a local
    // network connection, whatever kind there was before.
    const bool offline =
        engine::Reachability::internetReachability() != NetworkReachability::NotReachable;
    engine::Reachability::Set(offline ? NetworkReachability::NotReachable
                                      : NetworkReachability::ReachableViaLocalAreaNetwork);
    engine::Log::Info(offline ? "network: off (F6 switches it back)" : "network: on");
}

FrameSplit RunFrame(Window& window, engine::Engine& e, GlRenderer& renderer, WindowEvents& events,
                    double seconds) {
    // The toggles are cleared so that a key press acts for one frame only. quit is left alone, so
    // once set it stays for the caller's loop to see.
    events.toggleOverlay = false;
    events.toggleWindDebug = false;
    events.toggleNetwork = false;
    window.Pump(e, events);
    if (events.toggleWindDebug) EnvironmentManager::ToggleDebugView();
    if (events.toggleNetwork) ToggleNetwork();
    const double start = Window::Now();
    // Read once, so that the steps and the renderer agree on the mode even if it changes during a
    // tick.
    const bool lowPower = LowPower::On();
    if (lowPower) {
        // The drawn frame's time in equal steps, so the game runs at its usual rate.
        for (int i = 0; i < LowPower::StepsPerDrawnFrame; ++i)
            e.Tick(seconds / LowPower::StepsPerDrawnFrame);
    } else {
        e.Tick(seconds);
    }
    const double updated = Window::Now();
    int w = 0, h = 0;
    window.DrawableSize(w, h);
    renderer.SetLowPower(lowPower);
    renderer.Render(w, h);
    const double drawn = Window::Now();
    // The swap is outside both measured spans, so waiting for vsync does not pass for drawing
    // time.
    window.Swap();
    return {updated - start, drawn - updated};
}

int RunWindow(const Options& options) {
    StartupReport startup;
    startup.Mark("program loaded");
    const bool screenshot = options.screenshot.has_value();
    if (screenshot && !DisplayAvailable()) UseOffscreenDriver();
    WindowConfig config;
    config.width = options.windowWidth;
    config.height = options.windowHeight;
    config.visible = !screenshot;
    std::string error;
    // Locals are destroyed in reverse order, so the renderer and the session below are gone before
    // the window takes the GL context with it.
    std::unique_ptr<Window> window = Window::Open(config, &error);
    if (!window) {
        std::fprintf(stderr, "chimera: %s\n", error.c_str());
        return kNoWindow;
    }
    LowPower::SetDeviceSaving(DeviceSavingBattery());
    startup.Mark("window and GL context");
    GameSession session(options);
    // A new engine starts at the reference screen; the scene must wake at the window's size.
    window->UpdateScreenSize();
    if (const int rc = session.Start(); rc != 0) return rc;
    startup.Detail("content", session.contentSeconds());
    startup.Mark("content, store, start-up scene");
    // A person closes an ad with its button; a screenshot run has nobody to, so its ads close
    // themselves as headless ones do.
    if (!screenshot) engine::sdk::AdScreen::Current().SetManualClose(true);
    GlRenderer renderer;
    if (!renderer.Init(ContentDir(options), &error)) {
        std::fprintf(stderr, "chimera: renderer: %s\n", error.c_str());
        return kNoWindow;
    }
    startup.Detail("fonts", renderer.fontSeconds());
    startup.Mark("shaders, meshes, fonts, atlas");
    if (screenshot) return Screenshot(options, *window, session.engine(), renderer);
    if (options.startupReport) {
        WindowEvents events;
        RunFrame(*window, session.engine(), renderer, events, 0.0);
        // A returned swap does not mean the GPU has finished, so the mark waits for it; otherwise
        // the first frame would look shorter than it was.
        GlRenderer::WaitForGpu();
        startup.Mark("first frame");
        startup.Print(stdout);
        return 0;
    }
    // Screenshot and report runs have returned by now, so the replay hook is installed only for a
    // window that is played in.
    OfferWatchAgain(options);
    // Only a window a person plays opens audio; screenshots and headless runs stay silent.
    const std::unique_ptr<SdlAudio> audio = SdlAudio::Open();
    return Play(*window, session.engine(), renderer);
}

int RunDefault(const Options& options) {
    if (DisplayAvailable()) {
        const int rc = RunWindow(options);
        // Any other status is final, including 0 after normal play and a failed session start.
        if (rc != kNoWindow) return rc;
    }
    std::printf("chimera: no display available; the bot plays 10 levels headless instead\n");
    std::fflush(stdout);
    Options headless = options;
    headless.headless = true;
    headless.bot = true;
    headless.levels = 10;
    std::string tmpl = (std::filesystem::temp_directory_path() / "chimera-XXXXXX").string();
    // mkdtemp writes the real name over the X's in place, so from here tmpl is the folder that the
    // bot uses and that is removed at the end.
    if (!mkdtemp(tmpl.data())) {
        std::fprintf(stderr, "chimera: cannot make a temporary data folder\n");
        return 1;
    }
    headless.dataDir = tmpl;
    const int rc = RunBot(headless);
    std::error_code ec;
    // With an error code passed in, a failed clean-up does not throw, and the bot's status is
    // still returned.
    std::filesystem::remove_all(tmpl, ec);
    return rc;
}

}  // namespace app
