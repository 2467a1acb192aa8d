#pragma once
#include "app/Options.h"

namespace app {

// `chimera sim`: fights one build against a level's opponent a number of times, each on a
// fresh data folder holding the progress of a player who won every level before it, and prints
// the win rate, the mean fight length and the mean health left. With --sweep, the bot's own
// builds over levels 1 to 60 as a table.
int RunSim(const Options& options);

// Writes the progress of a player who has won every level before `level` into the open store.
void WriteProgressUpTo(int level);

}  // namespace app
