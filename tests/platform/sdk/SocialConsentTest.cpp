#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

#include "platform/log/Log.h"
#include "platform/sdk/ConsentService.h"
#include "platform/sdk/ServiceEventLog.h"
#include "platform/sdk/ServiceFrames.h"
#include "platform/sdk/SocialSdk.h"

namespace {

using namespace engine::sdk;
using engine::testing::ServiceFrames;

struct SocialCase {
    const char* name;
    std::string appId;
    bool never;
    bool initialised;
};

TEST(SocialSdk, InitialisesAfterItsDelayUnlessToldNeverOrGivenNoAppId) {
    const SocialCase cases[] = {
        {"initialises", "app", false, true},
        {"never initialises", "app", true, false},
        {"no app id", "", false, false},
    };
    for (const auto& c : cases) {
        ServiceFrames f;
        engine::LogCapture logs;
        auto& sdk = SocialSdk::Current();
        // With a delay of 0.1 s, the check at 0.05 s must still find the SDK uninitialised, and
        // the one at 10.05 s sees the final state.
        sdk.Configure({0.1, c.never});
        sdk.Init(c.appId, "client");
        EXPECT_FALSE(sdk.IsInitialized()) << c.name;
        f.Run(0.05);
        EXPECT_FALSE(sdk.IsInitialized()) << c.name;
        f.Run(10);
        EXPECT_EQ(sdk.IsInitialized(), c.initialised) << c.name;
        EXPECT_EQ(logs.Contains(engine::LogLevel::Error,
                                "social: no app id; the SDK does not initialise"),
                  c.appId.empty())
            << c.name;
        // The event is recorded even in the rows where the SDK never initialises.
        sdk.LogAppEvent("Level_3_Start");
        EXPECT_EQ(ServiceEventLog::Current().Count("social", "Level_3_Start"), 1) << c.name;
    }
}

struct ConsentCase {
    ConsentBehaviour behaviour;
    std::string appId;
    bool ok;
    bool haveId;
    bool closes;
};

TEST(ConsentService, StartAndDialogAnswerPerBehaviourAndNeverInsideTheCall) {
    const ConsentCase cases[] = {
        {ConsentBehaviour::Closes, "adjoe", true, true, true},
        {ConsentBehaviour::EmptyId, "adjoe", true, false, true},
        {ConsentBehaviour::NeverCloses, "adjoe", true, true, false},
        {ConsentBehaviour::FailsToStart, "adjoe", false, false, false},
        {ConsentBehaviour::Closes, "", false, false, false},
    };
    for (const auto& c : cases) {
        // The rows have no names, so failures print the row's index instead.
        const int row = static_cast<int>(&c - cases);
        ServiceFrames f;
        auto& consent = ConsentService::Current();
        consent.Configure({c.behaviour, 0.2, 1.0});
        std::optional<std::pair<bool, std::string>> started;
        consent.Start(c.appId, [&](bool ok, const std::string& id) { started = {ok, id}; });
        EXPECT_FALSE(started) << row;
        // The start answer is due at 0.2 s: nothing at 0.15 s, answered by 0.25 s.
        f.Run(0.15);
        EXPECT_FALSE(started) << row;
        f.Run(0.1);
        // Must be an ASSERT, because the next lines dereference the optional.
        ASSERT_TRUE(started) << row;
        EXPECT_EQ(started->first, c.ok) << row;
        EXPECT_EQ(!started->second.empty(), c.haveId) << row;

        int closed = 0;
        consent.ShowDialog([&] { ++closed; });
        // The dialog opens only after a successful start; an empty id with ok true still opens it.
        EXPECT_EQ(consent.dialogOpen(), c.ok) << row;
        EXPECT_EQ(closed, 0) << row;
        consent.ShowDialog([&] { ++closed; });  // a second request while open adds nothing
        f.Run(30);
        EXPECT_EQ(closed, c.closes ? 1 : 0) << row;
        EXPECT_EQ(consent.dialogOpen(), c.ok && !c.closes) << row;
    }
}

}  // namespace
