#pragma once
// Content names layers ("layer": "PlayerRigid"); the physics layer table owns the numbers, so the
// loader asks through this callback instead of depending on it.
#include <functional>
#include <optional>
#include <string_view>

namespace scenes {

// A layer name to its number, or nullopt when there is no such layer.
using LayerResolver = std::function<std::optional<int>(std::string_view name)>;

}  // namespace scenes
