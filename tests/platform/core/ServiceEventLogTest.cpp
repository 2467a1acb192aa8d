#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Engine.h"
#include "platform/prefs/TempFolder.h"
#include "platform/sdk/ServiceEventLog.h"

using engine::testing::TempFolder;

namespace {

using engine::sdk::ServiceEventLog;

std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

TEST(ServiceEventLog, KeepsRecordsInMemoryAndAppendsThemAsJsonLines) {
    TempFolder folder;
    {
        engine::Engine e;
        auto& log = ServiceEventLog::Current();
        log.WriteTo(folder.path());
        ServiceEventLog::Record("analytics", "Level_1_Complete",
                                {{"eventName", "A"}, {"progressType", "Complete"}});
        e.Tick(1.5);
        ServiceEventLog::Record("social", "bad\xff");
        EXPECT_EQ(log.Count("analytics", "Level_1_Complete"), 1);
        EXPECT_EQ(log.Of("analytics")[0].Param("progressType"), "Complete");
    }
    {
        // A second session appends; it never truncates the first one's records.
        engine::Engine e;
        ServiceEventLog::Current().WriteTo(folder.path());
        ServiceEventLog::Record("attribution", "start");
    }
    const std::vector<nlohmann::json> lines = ReadLines(folder.path() / "events.jsonl");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["time"], "2027-01-01T00:00:00.000Z");
    EXPECT_EQ(lines[0]["service"], "analytics");
    EXPECT_EQ(lines[0]["parameters"]["eventName"], "A");
    EXPECT_EQ(lines[1]["time"], "2027-01-01T00:00:01.500Z");
    EXPECT_EQ(lines[2]["name"], "start");
}

}  // namespace

namespace {

// A file past the limit (left by an earlier session, or grown in this one) moves aside to
// events.1.jsonl before the next event, which starts a fresh file; the one after goes on in it.
TEST(ServiceEventLog, AFileOverTheLimitMovesAsideBeforeTheNextEvent) {
    TempFolder folder;
    const std::string big(static_cast<size_t>(ServiceEventLog::MaxFileBytes) + 1, 'x');
    std::ofstream(folder.path() / "events.jsonl", std::ios::binary) << big;
    engine::Engine e;
    ServiceEventLog::Current().WriteTo(folder.path());
    ServiceEventLog::Record("analytics", "first");
    ServiceEventLog::Record("analytics", "second");
    EXPECT_EQ(std::filesystem::file_size(folder.path() / "events.1.jsonl"), big.size());
    const std::vector<nlohmann::json> lines = ReadLines(folder.path() / "events.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["name"], "first");
    EXPECT_EQ(lines[1]["name"], "second");
}

// While the file cannot be moved aside it is still over the limit: once it can, the next event
// moves it.
TEST(ServiceEventLog, AFileThatCouldNotMoveAsideMovesAtTheNextEvent) {
    TempFolder folder;
    const std::string big(static_cast<size_t>(ServiceEventLog::MaxFileBytes) + 1, 'x');
    std::ofstream(folder.path() / "events.jsonl", std::ios::binary) << big;
    std::filesystem::create_directories(folder.path() / "events.1.jsonl" / "in the way");
    engine::Engine e;
    ServiceEventLog::Current().WriteTo(folder.path());
    ServiceEventLog::Record("analytics", "blocked");
    EXPECT_GT(std::filesystem::file_size(folder.path() / "events.jsonl"), big.size());
    std::filesystem::remove_all(folder.path() / "events.1.jsonl");
    ServiceEventLog::Record("analytics", "moved");
    EXPECT_GT(std::filesystem::file_size(folder.path() / "events.1.jsonl"), big.size());
    const std::vector<nlohmann::json> lines = ReadLines(folder.path() / "events.jsonl");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["name"], "moved");
}

}  // namespace
