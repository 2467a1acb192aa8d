// The rules every provider keeps, run against all three on their network stand-ins.
#include <gtest/gtest.h>

#include <thread>

#include "ProviderFixture.h"

namespace {

using namespace ads_testing;

// Runs each test once per network. The ProviderFixture is a member rather than the base class, so
// tests that go through a table can build a separate one for each case and leave f unused.
class ProviderContract : public testing::TestWithParam<Network> {
  protected:
    ProviderContract() : f(GetParam()) {}
    std::string Name() const { return NameOf(GetParam()); }
    ProviderFixture f;
};

// Gives each instance a readable suffix in place of an index. GoogleTest needs these names to be
// unique and made of letters, digits and underscores.
std::string ProviderName(const testing::TestParamInfo<Network>& info) {
    return NameOf(info.param);
}

TEST_P(ProviderContract, ASecondInitOnlyLogsThatOneIsUnderWay) {
    f.Make({AdType::Interstitial, AdType::RewardedVideo});
    f.Start();
    // Start has already sent the first request. The second must stop at the log line, so the start
    // lines and the service's initialize event each stay at one.
    f.provider->Init(false);
    EXPECT_EQ(f.log.Count(AdLine(GetParam(), "There is an ongoing initialization request")), 1);
    EXPECT_EQ(f.log.Count(AdLine(GetParam(), "Initializing ..." + Name() + "-app")), 1);
    EXPECT_EQ(f.log.Count(AdLine(GetParam(), "Initialized")), 1);
    EXPECT_EQ(engine::sdk::ServiceEventLog::Current().Count(f.network().service(), "initialize"),
              1);
}

TEST_P(ProviderContract, NothingIsAvailableBeforeTheNetworkHasStarted) {
    f.Make({AdType::Interstitial, AdType::RewardedVideo});
    // The network needs 20 s to start and Start runs only 5, so the first checks fall before it.
    // The next 20 s bring the total to 25. No LoadAd is called, so both ads have to come from the
    // loads that follow initialisation.
    f.network().Configure(LateStart(20));
    f.Start(5);
    EXPECT_FALSE(f.provider->IsInitialized());
    EXPECT_FALSE(f.provider->IsAdAvailable(AdType::Interstitial));
    f.engine.RunSeconds(20);
    EXPECT_TRUE(f.provider->IsInitialized());
    EXPECT_TRUE(f.provider->IsAdAvailable(AdType::Interstitial));
    EXPECT_TRUE(f.provider->IsAdAvailable(AdType::RewardedVideo));
}

TEST_P(ProviderContract, EveryLoadResultRaisesLoadedOrFailedToLoad) {
    struct Case {
        AdFill fill;
        bool offline;
        AdEvent expected;
    };
    const Case cases[] = {{AdFill::Fill, false, AdEvent::Loaded},
                          {AdFill::NoFill, false, AdEvent::FailedToLoad},
                          {AdFill::LoadError, false, AdEvent::FailedToLoad},
                          {AdFill::LoadErrorNoMessage, false, AdEvent::FailedToLoad},
                          {AdFill::Fill, true, AdEvent::FailedToLoad}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(engine::sdk::ToString(c.fill)) + (c.offline ? " offline" : ""));
        ProviderFixture g(GetParam());
        g.Make({AdType::Interstitial});
        // Start triggers a load of its own. Letting it find no ad leaves the provider empty, so
        // the LoadAd below makes a real request, and clearing the events removes the result of
        // that first load.
        g.network().SetScript(AdFormat::Interstitial, WithFill(AdFill::NoFill));
        g.Start();
        g.events.clear();
        // Set for both values, so a case does not rely on what was in force before it.
        engine::Reachability::Set(c.offline
                                      ? engine::NetworkReachability::NotReachable
                                      : engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        g.network().QueueScript(AdFormat::Interstitial, WithFill(c.fill));
        g.provider->LoadAd(AdType::Interstitial);
        EXPECT_TRUE(g.events.empty()) << "a load result must never arrive inside the call";
        g.engine.RunSeconds(1);
        ASSERT_EQ(g.events.size(), 1u);
        EXPECT_EQ(g.events[0].AdEvent, c.expected);
        EXPECT_EQ(g.provider->IsAdAvailable(AdType::Interstitial), c.expected == AdEvent::Loaded);
        if (c.expected == AdEvent::FailedToLoad) {
            ASSERT_TRUE(g.events[0].AdError);
            EXPECT_EQ(g.events[0].AdError->AdSource(), Name());
            // This also holds for LoadErrorNoMessage: when the network gives no text, the error
            // must still carry some.
            EXPECT_FALSE(g.events[0].AdError->ErrorMessage().empty());
        }
    }
}

TEST_P(ProviderContract, AnInterstitialCloseSucceedsOnceAndRaisesClosedWithItsPlacement) {
    for (AdShowOutcome outcome : {AdShowOutcome::CloseWithReward, AdShowOutcome::CloseTwice}) {
        // With worker set the network reports from another thread. The thread check at the end
        // then proves that events are still raised on the thread that runs the test.
        for (bool worker : {false, true}) {
            SCOPED_TRACE(std::string(engine::sdk::ToString(outcome)) + (worker ? " worker" : ""));
            ProviderFixture g(GetParam());
            g.Make({AdType::Interstitial});
            g.network().SetScript(AdFormat::Interstitial, WithOutcome(outcome, worker));
            g.Start();
            ASSERT_TRUE(g.provider->IsAdAvailable(AdType::Interstitial));
            g.Show(AdType::Interstitial, "levelEnd");
            // One second in, the ad must still be on screen with no success reported. After six
            // more it has closed by itself.
            g.engine.RunSeconds(1);
            EXPECT_EQ(g.successes, 0) << "closed while still on screen";
            ASSERT_NE(engine::sdk::AdScreen::Current().ad(), nullptr);
            g.engine.RunSeconds(6);
            EXPECT_EQ(engine::sdk::AdScreen::Current().ad(), nullptr);
            EXPECT_EQ(g.successes, 1);
            EXPECT_TRUE(g.failures.empty());
            EXPECT_EQ(g.Count(AdEvent::Closed, AdType::Interstitial), 1);
            EXPECT_EQ(g.Last(AdEvent::Closed)->PlacementName, "levelEnd");
            // The log line is written for every close the network reports, while the callback and
            // the Closed event are limited to the first. CloseTwice therefore gives two lines but
            // one success.
            EXPECT_EQ(g.log.Count(AdLine(GetParam(), "Interstitial closed")),
                      outcome == AdShowOutcome::CloseTwice ? 2 : 1);
            for (auto id : g.eventThreads) EXPECT_EQ(id, std::this_thread::get_id());
        }
    }
}

// What one rewarded show settles to, for each way its network can end it.
struct RewardedCase {
    const char* name;
    AdShowOutcome outcome;
    bool worker;
    bool closeEarly;  // a person closes it before its time is up
    int successes;
    int failures;
    int closed;
    int failedToShow;
};

// No row has more than one success or failure in total. In the reward_after_close rows the close
// comes first and the result is still a success, so a provider cannot report failure the moment it
// sees a close without a reward. An expired ad ends like a show failure, with FailedToShow and no
// Closed event. With no_close nothing is reported at all.
const RewardedCase kRewardedCases[] = {
    {"reward_then_close", AdShowOutcome::CloseWithReward, false, false, 1, 0, 1, 0},
    {"reward_then_close_worker", AdShowOutcome::CloseWithReward, true, false, 1, 0, 1, 0},
    {"close_without_reward", AdShowOutcome::CloseWithoutReward, false, false, 0, 1, 1, 0},
    {"reward_after_close", AdShowOutcome::RewardAfterClose, false, false, 1, 0, 1, 0},
    {"reward_after_close_worker", AdShowOutcome::RewardAfterClose, true, false, 1, 0, 1, 0},
    {"close_twice", AdShowOutcome::CloseTwice, false, false, 1, 0, 1, 0},
    {"closed_early", AdShowOutcome::CloseWithReward, false, true, 0, 1, 1, 0},
    {"no_close", AdShowOutcome::NoClose, false, false, 0, 0, 0, 0},
    {"show_failure", AdShowOutcome::ShowFailure, false, false, 0, 1, 0, 1},
    {"expired_at_show", AdShowOutcome::Expired, true, false, 0, 1, 0, 1},
};

TEST_P(ProviderContract, EachRewardedShowSettlesOnceHoweverItsNetworkEndsIt) {
    for (const RewardedCase& c : kRewardedCases) {
        SCOPED_TRACE(c.name);
        ProviderFixture g(GetParam());
        g.Make({AdType::RewardedVideo});
        g.network().SetScript(AdFormat::Rewarded, WithOutcome(c.outcome, c.worker));
        g.Start();
        ASSERT_TRUE(g.provider->IsAdAvailable(AdType::RewardedVideo));
        auto& screen = engine::sdk::AdScreen::Current();
        // Set before the show. In manual mode the ad stays up until the test closes it, which lets
        // the closed_early row end it at 3 s, before the reward is earned.
        screen.SetManualClose(c.closeEarly);
        g.Show(AdType::RewardedVideo, "CharkReward");
        g.engine.RunSeconds(3);
        if (c.closeEarly) {
            ASSERT_NE(screen.ad(), nullptr);
            EXPECT_FALSE(screen.ad()->RewardEarned());
            screen.Close();
        }
        // Together with the 3 s above this gives 19 s, enough for a full rewarded ad to end and
        // for a reward that arrives after the close.
        g.engine.RunSeconds(16);
        EXPECT_EQ(g.successes, c.successes);
        EXPECT_EQ(static_cast<int>(g.failures.size()), c.failures);
        EXPECT_EQ(g.Count(AdEvent::Closed, AdType::RewardedVideo), c.closed);
        EXPECT_EQ(g.Count(AdEvent::FailedToShow, AdType::RewardedVideo), c.failedToShow);
        for (const auto& e : g.failures) {
            EXPECT_EQ(e.AdSource(), Name());
            EXPECT_EQ(e.PlacementName(), "CharkReward");
        }
        // True for the rows that close without a reward. The Closed event and the failure callback
        // must then give the same message, so a listener and the caller learn the same reason.
        if (c.closed && c.failures) {
            ASSERT_TRUE(g.Last(AdEvent::Closed)->AdError) << "a close without reward says so";
            EXPECT_EQ(g.Last(AdEvent::Closed)->AdError->ErrorMessage(),
                      g.failures[0].ErrorMessage());
        }
        if (c.failedToShow) {
            ASSERT_TRUE(g.Last(AdEvent::FailedToShow)->AdError);
            EXPECT_EQ(g.Last(AdEvent::FailedToShow)->AdError->AdSource(), Name());
        }
        for (auto id : g.eventThreads) EXPECT_EQ(id, std::this_thread::get_id());
    }
}

TEST_P(ProviderContract, AFailedShowWithAFallbackLeavesTheFailureCallbackToTheFallback) {
    for (bool fallback : {false, true}) {
        SCOPED_TRACE(fallback ? "with fallback" : "alone");
        ProviderFixture g(GetParam());
        g.Make({AdType::Interstitial});
        // With a fallback the provider keeps its failure callback silent, since the request may
        // still succeed elsewhere. The FailedToShow event is raised in both cases, with its
        // placement and error.
        g.provider->SetHasFallbackProvider(fallback);
        g.network().SetScript(AdFormat::Interstitial, WithOutcome(AdShowOutcome::ShowFailure));
        g.Start();
        g.Show(AdType::Interstitial, "startFight");
        g.engine.RunSeconds(1);
        EXPECT_EQ(g.failures.size(), fallback ? 0u : 1u);
        EXPECT_EQ(g.Count(AdEvent::FailedToShow, AdType::Interstitial), 1);
        const auto* failed = g.Last(AdEvent::FailedToShow);
        ASSERT_TRUE(failed && failed->AdError);
        EXPECT_EQ(failed->AdError->PlacementName(), "startFight");
        EXPECT_EQ(failed->AdError->ToString(), Name() + ": Ad failed to show");
        // adjoe logs its failures at the debug level, the others as errors.
        const auto level =
            GetParam() == Network::Adjoe ? engine::LogLevel::Info : engine::LogLevel::Error;
        // Lines are matched by level as well as text, so a failure logged at the wrong level would
        // give a count of 0. Only the start of the line is compared, which leaves the rest free to
        // differ.
        int failureLines = 0;
        for (const auto& line : g.log.lines)
            if (line.level == level &&
                line.message.starts_with(AdLine(GetParam(), "Failed to show interstitial ad")))
                ++failureLines;
        EXPECT_EQ(failureLines, 1);
    }
}

TEST_P(ProviderContract, ALaterShowWithoutCallbacksNeverRunsAnEarlierShowsCallbacks) {
    f.Make({AdType::Interstitial});
    f.Start();
    f.Show(AdType::Interstitial, "startFight");
    f.engine.RunSeconds(6);
    ASSERT_EQ(f.successes, 1);
    // No manager is present to reload after a close, so the test asks for the second ad itself and
    // checks that it is there before showing it.
    f.provider->LoadAd(AdType::Interstitial);
    f.engine.RunSeconds(1);
    ASSERT_TRUE(f.provider->IsAdAvailable(AdType::Interstitial));
    f.provider->ShowAd(AdType::Interstitial, "levelEnd", nullptr, nullptr);
    f.engine.RunSeconds(6);
    EXPECT_EQ(f.successes, 1);
    // Two closes prove that the second show really ran to its end; otherwise an unchanged success
    // count would prove nothing.
    EXPECT_EQ(f.Count(AdEvent::Closed, AdType::Interstitial), 2);
}

TEST_P(ProviderContract, EachImpressionRaisesPaidWithOnlyThisNetworksRecord) {
    f.Make({AdType::RewardedVideo});
    f.Start();
    f.Show(AdType::RewardedVideo, "SpecialReward");
    f.engine.RunSeconds(16);
    // Providers may raise Paid with the ad type or with None, so the two counts are added and the
    // sum must be 1.
    ASSERT_EQ(f.Count(AdEvent::Paid, AdType::None) + f.Count(AdEvent::Paid, AdType::RewardedVideo),
              1);
    const auto* paid = f.Last(AdEvent::Paid);
    // Exactly one of the three records is filled. For AdMob the checks expect true, false, false.
    EXPECT_EQ(paid->AdmobImpressionData.has_value(), GetParam() == Network::Admob);
    EXPECT_EQ(paid->IronsourceImpressionData.has_value(), GetParam() == Network::IronSource);
    EXPECT_EQ(paid->AdjoeImpressionData.has_value(), GetParam() == Network::Adjoe);
    EXPECT_EQ(f.log.Count(AdLine(GetParam(), "New impression data received")), 1);
}

TEST_P(ProviderContract, TwoRewardedLoadsBeforeTheAnswerRequestOnlyOne) {
    f.Make({AdType::RewardedVideo});
    // With no fill the provider never holds an ad, so each later load is a real request unless one
    // is already waiting for its answer.
    f.network().SetScript(AdFormat::Rewarded, WithFill(AdFill::NoFill));
    f.Start();
    f.provider->LoadAd(AdType::RewardedVideo);
    f.provider->LoadAd(AdType::RewardedVideo);
    EXPECT_EQ(
        f.log.Count(AdLine(GetParam(), "There is an ongoing load request for rewarded videos")), 1);
    f.engine.RunSeconds(1);
    // A failed answer lets the next load start at once.
    f.provider->LoadAd(AdType::RewardedVideo);
    // The three lines are the load made during Start, the first of the two calls above, and this
    // last one. The second call was turned away and logs only the ongoing request.
    EXPECT_EQ(f.log.Count(AdLine(GetParam(), "Loading rewarded video ad...")), 3);
}

// A network added to this list is held to all the rules above without further test code, as long
// as the fixture helpers know it.
INSTANTIATE_TEST_SUITE_P(AllNetworks, ProviderContract,
                         testing::Values(Network::Admob, Network::IronSource, Network::Adjoe),
                         ProviderName);

}  // namespace
