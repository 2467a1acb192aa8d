/*
 * Checks a simulated attribution service: its start with a token, test group replies, user id,
 * attribution record, start of the mediation network and event tracking. Requests answer through
 * callbacks in later frames, so the tests check that nothing has arrived when the call returns,
 * then run frames and look again. Most requests depend on a successful Start; without it, a group
 * request fails and mediation stays off. Calls and answers also go to the shared event log, which
 * starts empty with each ServiceFrames.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/log/Log.h"
#include "platform/sdk/AttributionService.h"
#include "platform/sdk/ServiceEventLog.h"
#include "platform/sdk/ServiceFrames.h"
#include "platform/time/UtcClock.h"

namespace {

using namespace engine::sdk;
using engine::testing::ServiceFrames;

struct GroupCase {
    // Chosen through the options before Start, this decides which of the two callbacks answers and
    // with what.
    TestGroupReply reply;
    int group;
    double arrivesAt;  // seconds after the call
    // Both callbacks write into one list of texts, so a single comparison covers the kind of
    // answer and its content.
    std::string answer;
};

TEST(AttributionService, EachTestGroupReplyArrivesOnceInALaterFrameAfterItsLatency) {
    // The group number matters only for Fetched and Late; None and Failure carry a 2 as well, and
    // it must not show in the answer. Late is the one reply with a latency of 10 s instead of 0.25
    // s.
    const GroupCase cases[] = {
        {TestGroupReply::Fetched, 2, 0.25, "group 2"},
        {TestGroupReply::Fetched, 4, 0.25, "group 4"},  // served as is, even out of range
        {TestGroupReply::None, 2, 0.25, "no group"},
        {TestGroupReply::Failure, 2, 0.25, "failure: test group request failed"},
        {TestGroupReply::Late, 3, 10.0, "group 3"},
    };
    for (const auto& c : cases) {
        ServiceFrames f;
        auto& service = AttributionService::Current();
        AttributionOptions o;
        o.reply = c.reply;
        o.testGroup = c.group;
        service.Configure(o);
        ASSERT_TRUE(service.Start("token"));
        std::vector<std::string> answers;
        service.GetTestGroup(
            [&](std::optional<int> g) {
                answers.push_back(g ? "group " + std::to_string(*g) : "no group");
                f.Note("answer")();
            },
            [&](const std::string& message) {
                answers.push_back("failure: " + message);
                f.Note("answer")();
            });
        EXPECT_TRUE(answers.empty()) << c.answer << ": answered inside the call";
        // Stops 0.02 s early, a little more than a frame of 1/60 s, so rounding up to a whole
        // frame can't reach the answer.
        f.Run(c.arrivesAt - 0.02);
        EXPECT_TRUE(answers.empty()) << c.answer << ": answered before its latency";
        // Runs well past the due time, so a second answer would be caught by the size check.
        f.Run(c.arrivesAt + 1);
        ASSERT_EQ(answers.size(), 1u) << c.answer;
        EXPECT_EQ(answers[0], c.answer);
        // An answer lands on a frame, which may be up to one frame after its due time.
        EXPECT_NEAR(f.arrivals[0].at, c.arrivesAt, 1.0 / 60 + 1e-6) << c.answer;
        const auto& log = ServiceEventLog::Current();
        EXPECT_EQ(log.Count("attribution", "GetTestGroup"), 1);
        // The sum has to be 1: one of the two callbacks ran, and not both.
        EXPECT_EQ(log.Count("attribution", "onGroup") + log.Count("attribution", "onFailure"), 1);
    }
}

TEST(AttributionService, AnEmptyTokenStartsNothingAndAGroupRequestThenFails) {
    ServiceFrames f;
    // Created before Start, because the error is logged during that call.
    engine::LogCapture logs;
    auto& service = AttributionService::Current();
    EXPECT_FALSE(service.Start(""));
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error,
                              "attribution: no app token; the service does not start"));
    EXPECT_FALSE(service.started());
    EXPECT_EQ(service.userId(), "");
    bool started = false;
    service.SetMediationSettings({"key"});
    // Settings and starter are both in place, so the failed Start is the one thing that holds
    // mediation back.
    service.SetMediationStarter([&](const MediationSettings&) { started = true; });
    std::string failure;
    service.GetTestGroup([](std::optional<int>) { ADD_FAILURE() << "a group without a start"; },
                         [&](const std::string& m) { failure = m; });
    f.Run(1);
    // The failure comes through the failure callback like any other, so a caller needs no separate
    // check for a missing start.
    EXPECT_EQ(failure, "the attribution service has not started");
    EXPECT_FALSE(started) << "the mediation network must wait for a started service";
}

TEST(AttributionService, TheUserIdIsStableAndTheSameForEveryFreshEngine) {
    std::string first;
    {
        ServiceFrames f;
        auto& service = AttributionService::Current();
        service.Start("token");
        first = service.userId();
        // A second Start must not make a new id.
        service.Start("token");
        EXPECT_EQ(service.userId(), first);
        // A UUID written with hyphens has 36 characters: 32 hex digits and 4 hyphens.
        EXPECT_EQ(first.size(), 36u);
        AttributionRecord got;
        service.GetAttribution([&](const AttributionRecord& r) { got = r; });
        EXPECT_EQ(got.userId, "") << "the record must not arrive inside the call";
        f.Run(0.5);
        EXPECT_EQ(got.userId, first);
        EXPECT_EQ(got.network, "Organic");
        // Time starts at a fixed virtual moment rather than the machine's clock, which keeps the
        // record the same in every run.
        EXPECT_DOUBLE_EQ(got.createdAt, engine::UtcClock::kVirtualEpoch);
    }
    ServiceFrames f;
    AttributionService::Current().Start("token");
    EXPECT_EQ(AttributionService::Current().userId(), first);
}

// Three things must come together before the starter runs: settings, the starter and a successful
// Start. Whichever comes last queues the run, so it happens in a later frame and not inside that
// last call.
TEST(AttributionService, TheMediationStarterRunsOnceThroughTheQueueWhateverTheOrder) {
    // 0: settings, starter, Start; 1: Start, starter, settings; 2: Start, settings, starter.
    for (int order = 0; order < 3; ++order) {
        ServiceFrames f;
        auto& service = AttributionService::Current();
        std::vector<std::string> keys;
        auto starter = [&](const MediationSettings& s) { keys.push_back(s.appKey); };
        // Filled by position; the first field is the appKey that the starter records below.
        MediationSettings settings{"iron-key", true, true, false, false, true};
        if (order == 0) {
            service.SetMediationSettings(settings);
            service.SetMediationStarter(starter);
            service.Start("token");
        } else {
            service.Start("token");
            if (order == 1) service.SetMediationStarter(starter);
            service.SetMediationSettings(settings);
            if (order == 2) service.SetMediationStarter(starter);
        }
        EXPECT_TRUE(keys.empty()) << order << ": started inside the call";
        service.SetMediationSettings(settings);  // a second hand-over does not start it again
        f.Run(0.1);
        // A single key shows both that the starter ran and that the repeated settings did not run
        // it again.
        EXPECT_EQ(keys, (std::vector<std::string>{"iron-key"})) << order;
    }
}

TEST(AttributionService, LevelAndAdEventsAreRecordedWithTheirArgumentsAndOddKindsWarned) {
    ServiceFrames f;
    engine::LogCapture logs;
    auto& service = AttributionService::Current();
    service.Start("token");
    // The level name "A" and the extra parameter "level_name" are different entries, and both must
    // be kept.
    service.TrackLevelEvent("finish", "A", {{"level_name", "Level_7"}});
    service.TrackLevelEvent("start", "Level_2", {});
    service.TrackAdEvent("close", "interstitial", "Admob", "Admob", "levelEnd");
    service.TrackEvent("wheel_spun", {{"prize", "3"}});
    // An unknown kind is still recorded, with a warning beside it. That is why three level events
    // are expected, and two ad events with "video" among them.
    service.TrackLevelEvent("won", "A", {});
    service.TrackAdEvent("close", "video", "Admob", "Admob", "x");

    const auto level = ServiceEventLog::Current().Of("attribution", "TrackLevelEvent");
    ASSERT_EQ(level.size(), 3u);
    // The fixed arguments come first, in the order of the call, and the caller's own parameters
    // follow.
    EXPECT_EQ(level[0].parameters,
              (EventParameters{{"kind", "finish"}, {"levelName", "A"}, {"level_name", "Level_7"}}));
    // The service adds no "level_name" by itself when the caller gives none.
    EXPECT_FALSE(level[1].HasParam("level_name"));
    const auto ad = ServiceEventLog::Current().Of("attribution", "TrackAdEvent");
    ASSERT_EQ(ad.size(), 2u);
    EXPECT_EQ(ad[0].parameters, (EventParameters{{"kind", "close"},
                                                 {"adUnit", "interstitial"},
                                                 {"sdkName", "Admob"},
                                                 {"network", "Admob"},
                                                 {"placement", "levelEnd"}}));
    // A custom event is logged under its own name, not under "TrackEvent", so it is looked up by
    // that name.
    EXPECT_EQ(ServiceEventLog::Current().Of("attribution", "wheel_spun")[0].Param("prize"), "3");
    EXPECT_TRUE(
        logs.Contains(engine::LogLevel::Warning, "attribution: unknown level event kind \"won\""));
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Warning, "attribution: unknown ad unit \"video\""));
}

}  // namespace
