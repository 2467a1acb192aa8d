#pragma once
#include "app/Options.h"

namespace app {

// Plays in a window on real time, vsynced, saving to the data folder, until the window closes.
// With --screenshot, runs to --at seconds, writes the PNG and returns (offscreen when there is
// no display). Returns the exit status; 4 when no window or GL context could be had.
int RunWindow(const Options& options);

// What `chimera` with nothing to run does: the window, or with no display a note and the
// bot player over 10 levels on a fresh temporary data folder.
int RunDefault(const Options& options);

}  // namespace app
