#pragma once
#include <cstdio>

#include "app/Options.h"

namespace app {

// `chimera sim`: fights one build against a level's opponent a number of times, each on a
// fresh data folder holding the progress of a player who won every level before it, and prints
// the win rate, the mean fight length and the mean health left. With --sweep, the bot's own
// builds over levels 1 to 60 as a table.
int RunSim(const Options& options);

// The sweep table of levels `first` to `last`, `runs` fights each, written to `out`; `jobs`
// workers play levels side by side, each a process with an engine of its own, and the table is
// the same whatever their number. 0, or the status of the first level that failed.
int PrintSweep(const Options& options, int first, int last, int runs, int jobs, std::FILE* out);

// Writes the progress of a player who has won every level before `level` into the open store.
void WriteProgressUpTo(int level);

}  // namespace app
