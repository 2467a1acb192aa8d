/*
 * Checks how the data folder is resolved from XDG_DATA_HOME, HOME or an override, how it is
 * created, and that PlayerPrefs keeps its file there. The environment, the override and the open
 * preferences are shared by the whole process, so the fixture records the variables before each
 * test and undoes all three afterwards.
 */
#include "platform/prefs/DataFolder.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "TempFolder.h"
#include "platform/log/Log.h"
#include "platform/prefs/PlayerPrefs.h"

using namespace engine;

namespace {

// Restores the variables and the override that a test changes.
class DataFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : {"XDG_DATA_HOME", "HOME"}) {
            // The text is copied because a later setenv may invalidate the pointer. An unset
            // variable is kept as nullopt, so TearDown removes it again instead of leaving it set
            // but empty.
            const char* value = std::getenv(name);
            saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_) SetEnv(name, value);
        DataFolder::ClearOverride();
        // The last test ends with the preferences still open. Closing them here comes before
        // folder_ is destroyed, since members outlive TearDown.
        PlayerPrefs::Close();
    }
    static void SetEnv(const std::string& name, const std::optional<std::string>& value) {
        if (value) {
            setenv(name.c_str(), value->c_str(), 1);
        } else {
            unsetenv(name.c_str());
        }
    }

    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
    engine::testing::TempFolder folder_;
};

TEST_F(DataFolderTest, FollowsXdgDataHomeThenHome) {
    struct Case {
        std::optional<std::string> xdg;
        std::string expected;
    };
    const Case cases[] = {
        {"/srv/data", "/srv/data/chimera-arena"},
        {std::nullopt, "/home/player/.local/share/chimera-arena"},
        {"", "/home/player/.local/share/chimera-arena"},
        {"relative/data", "/home/player/.local/share/chimera-arena"},  // XDG: relative is unset
    };
    SetEnv("HOME", "/home/player");
    for (const Case& c : cases) {
        SetEnv("XDG_DATA_HOME", c.xdg);
        // The path is asked for again after each change, so a result cached from the first case
        // would fail the second.
        EXPECT_EQ(DataFolder::Path(), c.expected) << c.xdg.value_or("(unset)");
    }
}

TEST_F(DataFolderTest, OverrideWinsAndIsMadeAbsolute) {
    SetEnv("XDG_DATA_HOME", "/srv/data");
    DataFolder::SetOverride(folder_.path());
    EXPECT_EQ(DataFolder::Path(), folder_.path());
    DataFolder::SetOverride("saves");
    // A relative override is resolved against the working directory: from /work, "saves" gives
    // /work/saves. Unlike the XDG path, nothing is appended to it.
    EXPECT_EQ(DataFolder::Path(), std::filesystem::current_path() / "saves");
    DataFolder::ClearOverride();
    EXPECT_EQ(DataFolder::Path(), "/srv/data/chimera-arena");
}

TEST_F(DataFolderTest, EnsureExistsCreatesNestedFoldersAndReportsAFileInTheWay) {
    DataFolder::SetOverride(folder_ / "a" / "b" / "chimera-arena");
    EXPECT_TRUE(DataFolder::EnsureExists());
    EXPECT_TRUE(std::filesystem::is_directory(DataFolder::Path()));

    // The temporary stream closes at the end of this statement, leaving a regular file where a
    // parent folder is needed. Creating a folder below it fails whatever the permissions are.
    std::ofstream(folder_ / "blocker") << "x";
    DataFolder::SetOverride(folder_ / "blocker" / "chimera-arena");
    LogCapture log;
    EXPECT_FALSE(DataFolder::EnsureExists());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, LogLevel::Error);
    EXPECT_NE(log.lines[0].message.find(DataFolder::Path().string()), std::string::npos);
}

TEST_F(DataFolderTest, PlayerPrefsOpensItsFileInTheDataFolder) {
    DataFolder::SetOverride(folder_ / "data");
    PlayerPrefs::OpenInDataFolder();
    PlayerPrefs::SetInt("Level", 2);
    ASSERT_TRUE(PlayerPrefs::Save());
    // Closing first means the 2 read below has to come from the file; the default of 1 would show
    // that it was lost.
    PlayerPrefs::Close();
    EXPECT_TRUE(std::filesystem::exists(folder_ / "data" / PlayerPrefs::FileName));
    PlayerPrefs::OpenInDataFolder();
    EXPECT_EQ(PlayerPrefs::GetInt("Level", 1), 2);
}

}  // namespace
