#pragma once
#include "app/Options.h"

namespace app {

// Builds a small scene that exercises routines, tweens and the settings store, runs it for a
// few simulated seconds and prints what happened. Returns 0 when everything behaved.
int RunSelfCheck(const Options& options);

}  // namespace app
