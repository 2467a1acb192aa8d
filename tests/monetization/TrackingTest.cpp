/*
 * Checks how one level report becomes events for analytics, the social network and attribution,
 * reading them back from the shared ServiceEventLog. The first test runs a table of reports with
 * the analytics and social services started; the second reports before either has been started. An
 * Engine must be alive before the services are touched, and the log is cleared after start-up so
 * that the counts belong to the report alone.
 */
#include <gtest/gtest.h>

#include "monetization/CorvelSDK.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/sdk/AnalyticsService.h"
#include "platform/sdk/SocialSdk.h"
#include "tests/monetization/PublisherFixture.h"

namespace {

using CorvelSDK::Tracking;
using engine::sdk::ServiceEventLog;

// One level report fanned out to the three destinations, once each service is up.
TEST(Tracking, OneReportReachesEachDestinationAsItsRulesSay) {
    // The rows show which reports the social network gets: Fail at levels 30 and 2 and Start at
    // level 3 are passed on, while Complete at 7 and Start at 101 are held back.
    const struct {
        Tracking::ProgressEvent kind;
        int level;
        std::string tag;
        const char* analyticsName;
        const char* socialName;  // null: the social network gets nothing
    } cases[] = {
        {Tracking::ProgressEvent::Complete, 7, "A", "Level_7_Complete", nullptr},
        {Tracking::ProgressEvent::Fail, 30, "A", "Level_30_Fail", "Level_30_Fail"},
        {Tracking::ProgressEvent::Start, 3, "A", "Level_3_Start", "Level_3_Start"},
        {Tracking::ProgressEvent::Start, 101, "A", "Level_101_Start", nullptr},
        {Tracking::ProgressEvent::Fail, 2, "", "Level_2_Fail", "Level_2_Fail"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.analyticsName);
        engine::Engine e;
        engine::sdk::AnalyticsService::Current().Start();
        engine::sdk::SocialSdk::Current().Init("app", "token");
        e.RunSeconds(1);
        auto& log = ServiceEventLog::Current();
        // Drops whatever start-up itself logged; otherwise the exact sizes below could count it.
        log.Clear();
        Tracking::TrackProgress(c.kind, c.level, c.tag);
        const auto analytics = log.Of("analytics", c.analyticsName);
        // ASSERT ends the test on an empty list, before the [0] below would read past it.
        ASSERT_EQ(analytics.size(), 1u);
        EXPECT_EQ(analytics[0].Param("eventName"), c.tag);
        EXPECT_EQ(analytics[0].Param("progressType"), Tracking::ProgressWord(c.kind));
        EXPECT_EQ(analytics[0].Param("levelId"), "Level_" + std::to_string(c.level));
        EXPECT_EQ(log.Of("social").size(), c.socialName ? 1u : 0u);
        if (c.socialName) {
            EXPECT_EQ(log.Of("social")[0].name, c.socialName);
        }
        const auto attribution = log.Of("attribution", "TrackLevelEvent");
        ASSERT_EQ(attribution.size(), 1u);
        // An empty tag names the event after the level and carries no dimension.
        EXPECT_EQ(attribution[0].Param("levelName"),
                  c.tag.empty() ? "Level_" + std::to_string(c.level) : c.tag);
        EXPECT_EQ(attribution[0].HasParam("level_name"), !c.tag.empty());
    }
}

TEST(Tracking, ALevelStartIsStoredAndAReportBeforeAnalyticsIsUpIsDroppedWithALine) {
    engine::Engine e;
    engine::PlayerPrefs::Close();
    engine::LogCapture logs;
    Tracking::TrackLevelStart(101, "A", "");
    // The index is stored although the analytics event is dropped, so storing it does not depend
    // on the service being up.
    EXPECT_EQ(Tracking::LastLevelStartIndexReceived(), 101);
    EXPECT_EQ(ServiceEventLog::Current().Of("analytics").size(), 0u);
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error,
                              "[CorvelSDK] analytics is not initialised yet; dropped "
                              "Level_101_Start"));
}

}  // namespace
