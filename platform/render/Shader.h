#pragma once
// Values every shader can read: global floats, colours and keywords, set by scenery behaviours
// (wind, clouds) and read by a renderer. They belong to the current engine, so each run and each
// test starts with none.
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"

namespace engine {

struct Shader {
    static void SetGlobalFloat(std::string_view name, float value);
    // 0 when never set.
    static float GetGlobalFloat(std::string_view name);
    static void SetGlobalColor(std::string_view name, Color value);
    // White when never set.
    static Color GetGlobalColor(std::string_view name);
    static bool HasGlobal(std::string_view name);

    static void EnableKeyword(std::string_view keyword);
    static void DisableKeyword(std::string_view keyword);
    static bool IsKeywordEnabled(std::string_view keyword);
    // Sorted by name, for a renderer building its shader variants.
    static std::vector<std::string> enabledKeywords();
};

}  // namespace engine
