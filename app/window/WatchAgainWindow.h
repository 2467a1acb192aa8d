#pragma once
#include "app/Options.h"

namespace app {

// In the window, the result panel's "watch again" saves the last fight and plays it in a
// replay window of its own (`chimera replay FILE`), returning to the panel when that closes.
// The replay runs as a second process: a game keeps its managers and settings store in
// process-wide state, so two cannot run side by side in one.
void OfferWatchAgain(const Options& options);

}  // namespace app
