#pragma once
// Where the game keeps its files on a phone. An APK's assets are no files (std::ifstream can't
// open them), so the content is copied once out of the assets through SDL_RWops into the app's
// own folder from SDL_GetPrefPath, and the loaders read it there as on the desktop. Built on every
// platform so the copy is tested here; only Android's start-up calls UsePhoneStorage.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/Options.h"

namespace app {

// The asset listing content/'s files, one path relative to content/ a line (the APK build writes
// it: assets can't be listed through SDL).
inline constexpr const char* ContentListAsset = "content.files";

// SDL_GetPrefPath's folder for this game, made if missing; nullopt (logged) when SDL has none.
std::optional<std::filesystem::path> PrefFolder();

// The paths the list asset at `listPath` names; empty (logged) when it can't be read.
std::vector<std::string> ReadAssetList(const std::string& listPath);

// Copies `files` (relative to `assetRoot`) into `dest` through SDL_RWops, skipped when `dest`
// already holds a copy of the same list. False (logged) when an asset can't be read or written.
bool CopyAssets(const std::string& assetRoot, const std::vector<std::string>& files,
                const std::filesystem::path& dest);

// The settings store in the pref folder and the content copied beside it, unless the options
// name their own folders.
void UsePhoneStorage(Options& options);

}  // namespace app
