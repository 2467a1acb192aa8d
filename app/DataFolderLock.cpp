/*
 * Claims a data folder for this process through a non-blocking flock on a file inside it. Claimed
 * folders are remembered by canonical path, so asking again succeeds at once; only a lock held
 * elsewhere is refused.
 */
#include "app/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <system_error>

namespace app {

bool LockDataFolder(const std::filesystem::path& folder, std::string& error) {
    // A lock is per open file, so a second open in this process would refuse itself.
    static std::map<std::filesystem::path, int> held;
    std::error_code ignored;
    const std::filesystem::path key = std::filesystem::weakly_canonical(folder, ignored);
    if (held.contains(key)) return true;
    std::filesystem::create_directories(folder, ignored);
    const int fd = open((folder / "lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return true;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Kept before close, which may change errno.
        const int reason = errno;
        close(fd);
        if (reason != EWOULDBLOCK) return true;
        error = "another copy of the game is running on the data folder " + folder.string() +
                "; close it, or start this one with --data-dir and a folder of its own";
        return false;
    }
    // The descriptor stays open on purpose: closing it would release the lock.
    held.emplace(key, fd);
    return true;
}

}  // namespace app
