#pragma once
#include "app/Options.h"

namespace app {

// Plays levels headless from the stored progress, ending each with the next scripted outcome
// through the level's Next / Retry buttons and going on through the result panel's button.
// Prints one line per level. Returns 0, or 3 when a won boss level waits at the prize wheel,
// which this build does not have yet.
int RunHeadlessScript(const Options& options);

}  // namespace app
