#pragma once
// Animation controllers live in content/animators/*.json, one controller per file; they are read
// before the templates, whose animator fields name them.
#include <filesystem>

#include "scenes/ContentError.h"

namespace scenes {

// Reads every controller under `root`/animators into the current engine's controller registry.
// A missing folder is fine (no controllers); every problem is added to the result.
ContentError LoadAnimators(const std::filesystem::path& root);

}  // namespace scenes
