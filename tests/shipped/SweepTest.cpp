// The balance sweep on the shipped content: workers side by side print the table of one run after
// another, and no run reads or writes the player's own data folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <random>
#include <string>

#include "app/Sim.h"
#include "platform/log/Log.h"

namespace {

namespace fs = std::filesystem;

// Every file of `dir` with its size and time of last change.
std::map<std::string, std::pair<uintmax_t, fs::file_time_type>> Snapshot(const fs::path& dir) {
    std::map<std::string, std::pair<uintmax_t, fs::file_time_type>> files;
    for (const auto& f : fs::recursive_directory_iterator(dir))
        if (f.is_regular_file()) files[f.path().string()] = {f.file_size(), f.last_write_time()};
    return files;
}

struct SweepTest : ::testing::Test {
    fs::path player;
    app::Options options;

    void SetUp() override {
        engine::Log::SetConsoleMinimumLevel(engine::LogLevel::Error);
        std::random_device rd;
        player = fs::temp_directory_path() / ("chimera-player-" + std::to_string(rd()));
        fs::create_directories(player);
        std::FILE* saves = std::fopen((player / "prefs.sqlite").c_str(), "w");
        std::fputs("the player's progress", saves);
        std::fclose(saves);
        options.headless = true;
        options.command = {"sim"};
        options.sweep = true;
        options.dataDir = player.string();
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(player, ec);
    }

    // The table of levels 2 to 4, one fight each, played by `jobs` workers.
    std::string Table(int jobs) {
        std::FILE* out = std::tmpfile();
        EXPECT_EQ(app::PrintSweep(options, 2, 4, 1, jobs, out), 0) << jobs << " jobs";
        std::string text(static_cast<size_t>(std::ftell(out)), '\0');
        std::rewind(out);
        text.resize(std::fread(text.data(), 1, text.size(), out));
        std::fclose(out);
        return text;
    }
};

TEST_F(SweepTest, WorkersSideBySidePrintTheSameTableAsOneAfterAnother) {
    const auto before = Snapshot(player);
    const std::string one = Table(1);
    EXPECT_EQ(std::count(one.begin(), one.end(), '\n'), 4) << one;  // the header and 3 levels
    EXPECT_EQ(Table(3), one);
    EXPECT_EQ(Table(2), one) << "two workers share three levels unevenly";
    // --data-dir names the player's folder; the sweep plays on throw-away stores of its own.
    EXPECT_EQ(Snapshot(player), before);
}

}  // namespace
