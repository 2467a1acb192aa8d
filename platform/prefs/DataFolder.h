#pragma once
// The per-user folder that holds the settings file and other player data:
// $XDG_DATA_HOME/chimera-arena, else ~/.local/share/chimera-arena. The app's --data-dir option
// (and the Android shell, which has no such variables) replaces it with SetOverride.
#include <filesystem>
#include <string_view>

namespace engine {

class DataFolder {
  public:
    static constexpr std::string_view AppFolderName = "chimera-arena";

    // The override when set, else the folder derived from the environment. Not created here.
    static std::filesystem::path Path();
    // A relative folder is made absolute now, so a later change of directory does not move it.
    static void SetOverride(const std::filesystem::path& folder);
    static void ClearOverride();
    static bool HasOverride();
    // Creates Path() and its parents. On failure logs an error naming the folder and returns
    // false; callers then run without persistence rather than stop.
    static bool EnsureExists();
};

}  // namespace engine
