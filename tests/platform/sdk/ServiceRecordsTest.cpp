#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/prefs/TempFolder.h"
#include "platform/sdk/AnalyticsService.h"
#include "platform/sdk/AttributionService.h"
#include "platform/sdk/ServiceEventLog.h"
#include "platform/sdk/ServiceFrames.h"
#include "platform/sdk/SocialSdk.h"

namespace {

using namespace engine::sdk;
using engine::testing::ServiceFrames;
using engine::testing::TempFolder;

// A level won and the next one started, as a data folder's events.jsonl shows it: every call
// and every answer of the services, in order, dated by the virtual clock.
TEST(ServiceRecords, CallsAndAnswersOfEveryServiceReachEventsJsonl) {
    // Declared outside the inner scope so the folder is still there when the file is read, after
    // the engine has been destroyed.
    TempFolder folder;
    {
        ServiceFrames f;
        ServiceEventLog::Current().WriteTo(folder.path());
        auto& attribution = AttributionService::Current();
        auto& analytics = AnalyticsService::Current();
        auto& social = SocialSdk::Current();
        attribution.Start("token");
        analytics.Start();
        social.Init("app", "client");
        // The answer calls analytics directly, so SetTestGroup follows onGroup in the expected
        // list. An absent group would make value() throw.
        attribution.GetTestGroup([&](std::optional<int> g) { analytics.SetTestGroup(g.value()); },
                                 {});
        // Lets the pending answers arrive and moves the clock to one second, the time expected on
        // the analytics event below.
        f.Run(1);
        attribution.TrackLevelEvent("finish", "A", {{"level_name", "Level_1"}});
        analytics.LogEvent(
            "Level_1_Complete",
            {{"eventName", "A"}, {"progressType", "Complete"}, {"levelId", "Level_1"}});
        social.LogAppEvent("Level_1_Complete");
    }
    std::ifstream in(folder / "events.jsonl");
    std::vector<std::string> names;
    nlohmann::json complete;
    for (std::string line; std::getline(in, line);) {
        // Service tokens are secrets: the file says one was given, never what it was.
        EXPECT_EQ(line.find(":\"token\""), std::string::npos) << line;
        EXPECT_EQ(line.find(":\"client\""), std::string::npos) << line;
        const auto j = nlohmann::json::parse(line);
        names.push_back(j["service"].get<std::string>() + " " + j["name"].get<std::string>());
        // Analytics and social both log Level_1_Complete, so the service must match too.
        if (j["name"] == "Level_1_Complete" && j["service"] == "analytics") complete = j;
    }
    EXPECT_EQ(names,
              (std::vector<std::string>{"attribution Start", "analytics Start", "social Init",
                                        "attribution GetTestGroup", "social onInitialized",
                                        "attribution onGroup", "analytics SetTestGroup",
                                        "analytics onInitialized", "attribution TrackLevelEvent",
                                        "analytics Level_1_Complete", "social Level_1_Complete"}));
    EXPECT_EQ(complete["time"], "2027-01-01T00:00:01.000Z");
    EXPECT_EQ(
        complete["parameters"],
        (nlohmann::json{{"eventName", "A"}, {"progressType", "Complete"}, {"levelId", "Level_1"}}));
}

}  // namespace
