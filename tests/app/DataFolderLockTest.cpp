// A second process on one data folder is refused with one line, and runs once it is free.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/DataFolderLock.h"

namespace {

TEST(DataFolderLock, AFolderHeldElsewhereIsRefusedInOneLineAndTakenOnceFree) {
    std::string pattern = std::filesystem::temp_directory_path() / "lock-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const std::filesystem::path folder = pattern;
    // Another open of the lock file stands for another process: flock locks are per open file.
    const int other = open((folder / "lock").c_str(), O_RDWR | O_CREAT, 0644);
    ASSERT_GE(other, 0);
    ASSERT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);

    std::string error;
    EXPECT_FALSE(app::LockDataFolder(folder, error));
    EXPECT_NE(error.find(folder.string()), std::string::npos) << error;
    EXPECT_NE(error.find("--data-dir"), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;

    close(other);
    error.clear();
    EXPECT_TRUE(app::LockDataFolder(folder, error)) << error;
    EXPECT_TRUE(app::LockDataFolder(folder, error)) << "this process holds it already";
    std::filesystem::remove_all(folder);
}

}  // namespace
