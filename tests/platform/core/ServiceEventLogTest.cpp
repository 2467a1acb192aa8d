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
    std::ifstream in(folder.path() / "events.jsonl");
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["time"], "2027-01-01T00:00:00.000Z");
    EXPECT_EQ(lines[0]["service"], "analytics");
    EXPECT_EQ(lines[0]["parameters"]["eventName"], "A");
    EXPECT_EQ(lines[1]["time"], "2027-01-01T00:00:01.500Z");
    EXPECT_EQ(lines[2]["name"], "start");
}

}  // namespace
