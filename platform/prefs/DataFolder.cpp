/*
 * Works out the player data folder afresh on each call: the override if set, then XDG_DATA_HOME,
 * then a path below the home folder. The override is the only state kept, so it has to be set
 * before EnsureExists or anything else that asks for Path.
 */
#include "platform/prefs/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "platform/log/Log.h"

namespace engine {
namespace {

std::optional<std::filesystem::path>& Override() {
    static std::optional<std::filesystem::path> folder;
    return folder;
}

// XDG asks for relative values to be ignored, as if unset.
std::optional<std::filesystem::path> AbsoluteFromEnv(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    std::filesystem::path path(value);
    if (!path.is_absolute()) return std::nullopt;
    return path;
}

std::filesystem::path HomeFolder() {
    if (auto home = AbsoluteFromEnv("HOME")) return *home;
    // Services and some shells run without HOME; the password database still knows it.
    std::vector<char> buffer(16384);
    // The strings of entry point into buffer, so pw_dir must become a path before buffer is
    // destroyed, which the return does. A user without an entry gives result 0 with found still
    // null, hence both checks.
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
        found != nullptr && found->pw_dir != nullptr && found->pw_dir[0] == '/') {
        return found->pw_dir;
    }
    return std::filesystem::current_path();
}

}  // namespace

std::filesystem::path DataFolder::Path() {
    if (Override()) return *Override();
    if (auto dataHome = AbsoluteFromEnv("XDG_DATA_HOME")) return *dataHome / AppFolderName;
    // With HOME=/home/u this gives /home/u/.local/share/chimera-arena, and XDG_DATA_HOME=/data
    // gives /data/chimera-arena. An override is used as it is, without the app folder name.
    return HomeFolder() / ".local" / "share" / AppFolderName;
}

void DataFolder::SetOverride(const std::filesystem::path& folder) {
    std::error_code error;
    std::filesystem::path absolute = std::filesystem::absolute(folder, error);
    Override() = error ? folder : absolute;
}

void DataFolder::ClearOverride() {
    Override().reset();
}

bool DataFolder::HasOverride() {
    return Override().has_value();
}

bool DataFolder::EnsureExists() {
    const std::filesystem::path folder = Path();
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    // create_directories also returns false when the folder already exists, so its result is no
    // sign of failure; the error code and this check decide.
    if (!error && std::filesystem::is_directory(folder, error)) return true;
    Log::Error("data folder " + folder.string() + " could not be created (" +
               (error ? error.message() : std::string("not a directory")) +
               "); player data will not be kept. Check that the folder is writable or choose "
               "another one with --data-dir.");
    return false;
}

}  // namespace engine
