#pragma once
#include "app/Options.h"
#include "platform/core/Engine.h"

namespace app {

class Window;
class GlRenderer;
struct WindowEvents;

// Seconds one frame spent updating the engine and drawing.
struct FrameSplit {
    double update = 0, draw = 0;
};

// One pass of the window's frame loop: pending window events to the engine, the engine on by
// `seconds`, the frame drawn and shown. The window plays on it in real time; tests run it one
// fixed step at a time with events they push themselves.
// The window's F6: the device loses its network, or gets it back.
void ToggleNetwork();

FrameSplit RunFrame(Window& window, engine::Engine& e, GlRenderer& renderer, WindowEvents& events,
                    double seconds);

// Plays in a window on real time, vsynced, saving to the data folder, until the window closes.
// With --screenshot, runs to --at seconds, writes the PNG and returns (offscreen when there is
// no display). Returns the exit status; 4 when no window or GL context could be had.
int RunWindow(const Options& options);

// What `chimera` with nothing to run does: the window, or with no display a note and the
// bot player over 10 levels on a fresh temporary data folder.
int RunDefault(const Options& options);

}  // namespace app
