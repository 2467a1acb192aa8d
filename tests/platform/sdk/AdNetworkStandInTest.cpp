/*
 * Drives a simulated ad network through its public calls and moves time by running the engine, so
 * loads, starts and closes arrive in later frames. The network, the ad screen and the event log
 * are reached through Current(), and a test creates its engine first so that they begin afresh. An
 * ad is loaded, its id arrives in a callback, and Show then puts it on the screen. Results are
 * read from the handlers, the screen and the log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/sdk/ServiceEventLog.h"
#include "platform/sdk/admob/AdmobNetwork.h"
#include "platform/sdk/ads/AdScreen.h"

namespace {

using engine::sdk::AdFormat;
using engine::sdk::AdmobNetwork;
using engine::sdk::AdScreen;

// The scripts a flaky network drew for a run of loads, as its event log shows them.
std::vector<std::string> FlakyDraws(uint64_t seed) {
    engine::Engine e;
    engine::sdk::AdNetworkOptions o;
    o.flaky = true;
    o.seed = seed;
    AdmobNetwork::Current().Configure(o);
    // No frame runs in this function, because the outcome of a load is already drawn and logged
    // when Load is called. The empty callbacks are therefore enough.
    for (int i = 0; i < 40; ++i) AdmobNetwork::Current().Load(AdFormat::Interstitial, "u", {}, {});
    std::vector<std::string> draws;
    for (const auto& ev : engine::sdk::ServiceEventLog::Current().Of("admob", "load"))
        draws.push_back(ev.Param("script"));
    return draws;
}

TEST(AdNetworkStandIn, AFlakyNetworkDrawsTheSameFaultsForTheSameSeed) {
    const auto first = FlakyDraws(7);
    EXPECT_EQ(first, FlakyDraws(7));
    EXPECT_NE(first, FlakyDraws(8));
    // Both outcomes must appear among the 40 draws; a network that always filled would also pass
    // the check for repeatability.
    EXPECT_NE(std::find(first.begin(), first.end(), "fill"), first.end());
    EXPECT_NE(std::find(first.begin(), first.end(), "no_fill"), first.end());
}

// The second check is made at 1 + 19 = 20 s from the call. A late start has to fall between the
// two checks, and the callback runs once at most.
TEST(AdNetworkStandIn, StartsOnTimeLateOrNever) {
    struct Case {
        engine::sdk::AdInitBehaviour init;
        bool after1s, after20s;
    };
    for (const Case& c : {Case{engine::sdk::AdInitBehaviour::OnTime, true, true},
                          Case{engine::sdk::AdInitBehaviour::Late, false, true},
                          Case{engine::sdk::AdInitBehaviour::Never, false, false}}) {
        engine::Engine e;
        engine::sdk::AdNetworkOptions o;
        o.init = c.init;
        AdmobNetwork::Current().Configure(o);
        int done = 0;
        AdmobNetwork::Current().Initialize("app", [&] { ++done; });
        EXPECT_EQ(done, 0) << "never inside the call";
        e.RunSeconds(1);
        EXPECT_EQ(AdmobNetwork::Current().initialized(), c.after1s);
        e.RunSeconds(19);
        EXPECT_EQ(done, c.after20s ? 1 : 0);
    }
}

TEST(AdNetworkStandIn, TheOnScreenAdCountsDownAndWaitsForAPersonsCloseInTheWindow) {
    for (bool early : {true, false}) {
        SCOPED_TRACE(early ? "closed early" : "watched to the end");
        engine::Engine e;
        auto& network = AdmobNetwork::Current();
        auto& screen = AdScreen::Current();
        // With manual close on, the ad stays up after its countdown until Close is called, which
        // lets the test pick the moment.
        screen.SetManualClose(true);
        engine::sdk::AdId id = 0;
        network.Load(AdFormat::Rewarded, "unit", [&](engine::sdk::AdId got) { id = got; }, {});
        e.RunSeconds(1);
        // The id stays 0 until the load callback runs, so this stops the test before it shows an
        // ad that never loaded.
        ASSERT_TRUE(network.IsReady(id));
        int rewards = 0, closes = 0;
        engine::sdk::AdShowHandlers h;
        h.onReward = [&] { ++rewards; };
        h.onClosed = [&] { ++closes; };
        network.Show(id, "CharkReward", h);
        ASSERT_NE(screen.ad(), nullptr);
        EXPECT_EQ(screen.ad()->network, "admob");
        EXPECT_EQ(screen.ad()->placement, "CharkReward");
        EXPECT_DOUBLE_EQ(screen.ad()->SecondsLeft(), 15);
        // The ad lasts 15 s, so 5 s leaves before the reward is earned and 16 s goes just past it.
        e.RunSeconds(early ? 5 : 16);
        ASSERT_NE(screen.ad(), nullptr) << "a person closes it in the window";
        EXPECT_EQ(screen.ad()->RewardEarned(), !early);
        screen.Close();
        // The close is carried through as frames run, so the handlers are checked after a short
        // run.
        e.RunSeconds(0.1);
        EXPECT_EQ(screen.ad(), nullptr);
        EXPECT_EQ(rewards, early ? 0 : 1);
        // onClosed comes once either way; the reward is what tells an early close from a full
        // watch.
        EXPECT_EQ(closes, 1);
        const auto closed = engine::sdk::ServiceEventLog::Current().Of("admob", "closed");
        ASSERT_EQ(closed.size(), 1u);
        EXPECT_EQ(closed[0].Param("reward_earned"), early ? "false" : "true");
    }
}

TEST(AdNetworkStandIn, AnAdWhoseCloseNeverComesStillTellsThatItLeftTheScreen) {
    engine::Engine e;
    auto& network = AdmobNetwork::Current();
    engine::sdk::AdScript script;
    script.show = engine::sdk::AdShowOutcome::NoClose;
    network.SetScript(AdFormat::Interstitial, script);
    std::vector<std::string> left;
    // Registered before the ad is shown. Game code that waits for onClosed would hang with this
    // script, so the leave listener is the signal that still comes.
    AdScreen::Current().AddLeaveListener(
        [&](const engine::sdk::OnScreenAd& ad) { left.push_back(ad.placement); });
    engine::sdk::AdId id = 0;
    network.Load(AdFormat::Interstitial, "unit", [&](engine::sdk::AdId got) { id = got; }, {});
    e.RunSeconds(1);
    int closes = 0;
    engine::sdk::AdShowHandlers h;
    h.onClosed = [&] { ++closes; };
    network.Show(id, "levelEnd", h);
    // Six seconds are enough for this interstitial to leave by itself, since manual close is not
    // switched on here.
    e.RunSeconds(6);
    EXPECT_EQ(AdScreen::Current().ad(), nullptr);
    EXPECT_EQ(closes, 0);
    EXPECT_EQ(left, (std::vector<std::string>{"levelEnd"}));
}

}  // namespace
