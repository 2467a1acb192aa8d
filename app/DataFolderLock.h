#pragma once
// One running game per data folder: two copies saving into one settings file would each
// overwrite the other's progress with their own. The lock is an flock on "<folder>/lock", held
// until the process ends (the kernel drops it however the process ends, kill -9 included).
#include <filesystem>
#include <string>

namespace app {

// Takes the lock on `folder` (created when missing). False when another process holds it; then
// `error` says so in one line. A folder where no lock file can be made is not refused: the
// settings store reports that folder's problem itself.
bool LockDataFolder(const std::filesystem::path& folder, std::string& error);

}  // namespace app
