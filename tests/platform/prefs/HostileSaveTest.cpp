// Settings files and surroundings a player's device can present: only evidence from the file
// itself may move a save aside; everything else keeps the progress and says what is wrong.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <functional>
#include <string>

#include "TempFolder.h"
#include "platform/log/Log.h"
#include "platform/prefs/PrefsStore.h"

using namespace engine;

namespace {

constexpr int StoredLevel = 14;

int LinesWith(const LogCapture& log, std::string_view part) {
    int n = 0;
    for (const LogLine& line : log.lines) n += line.message.find(part) != std::string::npos;
    return n;
}

void SaveLevel(const std::filesystem::path& path) {
    PrefsStore store(path);
    store.SetInt("Level", StoredLevel);
    ASSERT_TRUE(store.Save());
}

struct HostileSave {
    const char* name;
    // Turns a folder holding a good save (or nothing) into the hostile one; returns the path
    // the store is opened at.
    std::function<std::filesystem::path(const std::filesystem::path& folder)> make;
    int expectLevel;        // what the store reads afterwards
    bool expectMovedAside;  // prefs.sqlite.corrupt-1 exists afterwards
    const char* expectInError;
};

const HostileSave Cases[] = {
    {"not a database",
     [](const std::filesystem::path& folder) {
         std::ofstream(folder / "prefs.sqlite") << std::string(8192, 'x');
         return folder / "prefs.sqlite";
     },
     1, true, "moved it to"},
    {"-wal cannot be opened",
     [](const std::filesystem::path& folder) {
         SaveLevel(folder / "prefs.sqlite");
         std::filesystem::create_directory(folder / "prefs.sqlite-wal");
         return folder / "prefs.sqlite";
     },
     StoredLevel, false, "the progress in it is loaded"},
    {"a folder name over the file system's limit",
     [](const std::filesystem::path& folder) {
         return folder / std::string(300, 'd') / "prefs.sqlite";
     },
     1, false, "could not be opened"},
};

class HostileSaveTest : public ::testing::TestWithParam<HostileSave> {};

TEST_P(HostileSaveTest, OnlyTheFileItselfMovesItAsideAndProgressIsKept) {
    const HostileSave& c = GetParam();
    engine::testing::TempFolder folder;
    const std::filesystem::path path = c.make(folder.path());
    // A start-up that never returns fails here instead of stalling the suite.
    alarm(30);
    LogCapture log;
    PrefsStore store(path);
    alarm(0);
    EXPECT_EQ(store.GetInt("Level", 1), c.expectLevel);
    EXPECT_EQ(std::filesystem::exists(folder / "prefs.sqlite.corrupt-1"), c.expectMovedAside);
    ASSERT_EQ(log.lines.size(), 1u) << ::testing::PrintToString(log.Messages());
    EXPECT_EQ(LinesWith(log, c.expectInError), 1) << log.lines[0].message;
    if (!c.expectMovedAside) {
        EXPECT_EQ(LinesWith(log, "moved"), 0) << log.lines[0].message;
    }
}

INSTANTIATE_TEST_SUITE_P(Saves, HostileSaveTest, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<HostileSave>& param) {
                             std::string name;
                             for (const char* p = param.param.name; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name;
                         });

TEST(HostileSave, AnEmptyFreshFileOffersBackAReadableFileMovedAside) {
    engine::testing::TempFolder folder;
    SaveLevel(folder / "prefs.sqlite");
    std::filesystem::rename(folder / "prefs.sqlite", folder / "prefs.sqlite.corrupt-1");
    LogCapture log;
    { PrefsStore fresh(folder / "prefs.sqlite"); }
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, LogLevel::Warning);
    EXPECT_EQ(LinesWith(log, "prefs.sqlite.corrupt-1, moved aside earlier"), 1)
        << log.lines[0].message;
}

// The -wal stays small however many saves a session makes: with less than a few megabytes free,
// or under a file-size limit (which kills a process that writes past it), saves keep landing.
TEST(HostileSave, ManySavesKeepTheLogSmallUnderAFileSizeLimit) {
    engine::testing::TempFolder folder;
    const auto path = folder / "prefs.sqlite";
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        Log::SetConsoleEnabled(false);
        const rlimit limit{256 * 1024, 256 * 1024};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(10);
        PrefsStore store(path);
        for (int i = 0; i < 600; ++i) {
            for (int k = 0; k < 20; ++k) store.SetInt("key" + std::to_string(k), i);
            store.SetString("Label", std::string(200, static_cast<char>('a' + i % 26)));
            if (!store.Save()) _exit(11);
        }
        std::error_code error;
        const auto wal = std::filesystem::file_size(path.string() + "-wal", error);
        _exit(!error && wal <= 128 * 1024 ? 0 : 12);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "the saver was killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10: no limit, 11: a save failed, 12: the -wal grew";
    PrefsStore store(path);
    EXPECT_EQ(store.GetInt("key19", -1), 599);
}

}  // namespace
