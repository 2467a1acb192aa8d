#pragma once
// A sprite is the name of a picture; the renderer resolves it. Empty means none.
#include <string>

namespace engine {

using Sprite = std::string;

}  // namespace engine
