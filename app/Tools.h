#pragma once
#include "app/Options.h"

namespace app {

// `chimera content check [DIR]`: validates a content folder; 0 when clean, 2 on problems.
int RunContentCheck(const Options& options);
// `chimera prefs dump`: prints the settings store as JSON, one entry per key.
int RunPrefsDump(const Options& options);
// `chimera prefs export`: prints the progress code of the settings store.
int RunPrefsExport(const Options& options);
// `chimera prefs import CODE`: replaces the store's progress with the code's; 2 on a bad code.
int RunPrefsImport(const Options& options);

}  // namespace app
