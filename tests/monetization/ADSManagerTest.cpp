/*
 * Plays scripted ads through ADSManager and checks when its callbacks run, how often and with
 * which result. A show is started through the manager, the engine runs for some frames or seconds,
 * and then the results recorded by the callbacks are compared. Interstitials also depend on game
 * time, so the tests that show them first run 31 seconds. The start-fight table builds a new
 * engine and manager for each case, while the fixture tests reach theirs through one lazy
 * accessor.
 */
#include <gtest/gtest.h>

#include "core/Data.h"
#include "core/GameManager.h"
#include "monetization/ADSManager.h"
#include "tests/monetization/PublisherFixture.h"

namespace {

using testing_support::AdOutcome;

class ADSManagerTest : public PublisherFixture {
  protected:
    ADSManager& Ads() {
        // Created on first use, so a test can start the SDK before the manager exists; later calls
        // return the same component.
        if (!ads_) ads_ = engine::GameObject::Create("ADSManager")->AddComponent<ADSManager>();
        return *ads_;
    }
    ADSManager* ads_ = nullptr;
};

// When the fight-start continuation runs: at once, or 0.75 s of game time later, and once.
TEST(ADSManagerFightStart, TheContinuationRunsOnceAtOnceOrAfterTheInterstitialWait) {
    // A set ad block skips the ad and is used up by the call: level 3 blocked runs at once and
    // leaves the block off. With ShowADSonStartFight off the block stays set, as the row 3, true,
    // false shows. The level 1 row runs at once although an ad is ready and nothing blocks it.
    const struct {
        int level;
        bool blockAds, showOnStart, available;
        bool waits;  // false: runs inside the call
        bool blockAdsAfter;
    } cases[] = {
        {1, false, true, true, false, false},  {2, true, true, true, false, false},
        {3, false, true, true, true, false},   {3, true, true, true, false, false},
        {3, true, false, true, false, true},   {3, false, true, false, false, false},
        {5, false, false, true, false, false}, {5, false, true, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + (c.blockAds ? " blocked" : "") +
                     (c.showOnStart ? "" : " off") + (c.available ? "" : " no ad"));
        engine::Engine e;
        testing_support::ScriptedAds scripted;
        testing_support::ScriptedAds::EnsureSettings(e);
        scripted.SetFill(c.available);
        scripted.StartSdk(e);
        e.RunSeconds(31);  // past the first cooldown
        Data::SetLevel(c.level);
        GameManager::SetBlockAds(c.blockAds);
        auto* manager = engine::GameObject::Create("ADSManager")->AddComponent<ADSManager>();
        manager->ShowADSonStartFight = c.showOnStart;
        int ran = 0;
        manager->ShowInterstitialWithCallBacks([&] { ++ran; });
        EXPECT_EQ(ran, c.waits ? 0 : 1);
        // 0.7 s falls just short of the 0.75 s wait and the next 0.1 s brings it to 0.8 s, so the
        // two checks bracket the delay.
        e.RunSeconds(0.7);
        EXPECT_EQ(ran, c.waits ? 0 : 1);
        e.RunSeconds(0.1);
        EXPECT_EQ(ran, 1);
        e.RunSeconds(2);
        EXPECT_EQ(ran, 1) << "never twice";
        EXPECT_EQ(GameManager::BlockAds(), c.blockAdsAfter);
        const std::vector<std::string> shown =
            c.waits ? std::vector<std::string>{"startFight"} : std::vector<std::string>{};
        EXPECT_EQ(scripted.ironSource->placements, shown);
    }
}

TEST_F(ADSManagerTest, ATopUpPaysOnceForAWatchedVideoAndEndsFalseForASkippedOne) {
    StartSdk();
    std::vector<bool> ends;
    Ads().ShowRewardedVideo_GainDNA([&](bool ok) { ends.push_back(ok); });
    engine.RunFrames(3);
    EXPECT_EQ(ends, std::vector<bool>{true});
    EXPECT_FALSE(Ads().CheckRewarded());
    EXPECT_FALSE(Ads().Currently_DNA_Reward_IsWorking());
    // The request has already ended, so this reward must find no callback left to run.
    Ads().Iron_OnReward();  // a late success of the finished request
    EXPECT_EQ(ends.size(), 1u);

    ads.SetOutcome(AdOutcome::Skip);
    engine.RunFrames(3);
    Ads().ShowRewardedVideo_GainDNA([&](bool ok) { ends.push_back(ok); });
    engine.RunFrames(3);
    EXPECT_EQ(ends, (std::vector<bool>{true, false}));
    EXPECT_FALSE(Ads().Currently_DNA_Reward_IsWorking()) << "a skipped top-up stays pending";
}

TEST_F(ADSManagerTest, AnInterstitialCloseNeverPaysForAnEarlierSkippedVideo) {
    StartSdk();
    engine.RunSeconds(31);
    ads.SetOutcome(AdOutcome::Skip);
    std::vector<bool> ends;
    Ads().ShowRewardedVideo_GainDNA([&](bool ok) { ends.push_back(ok); });
    engine.RunFrames(3);
    // From here on, a callback kept from the skipped video would be called with true and add a
    // second entry to ends.
    ads.SetOutcome(AdOutcome::Reward);
    engine.RunSeconds(31);  // the rewarded close restarted the interstitial clock
    Data::SetLevel(5);
    Ads().ShowInterstitialAndLoadScene();
    engine.RunFrames(3);
    EXPECT_EQ(ads.ironSource->placements.back(), "levelEnd");
    EXPECT_EQ(ends, std::vector<bool>{false});
}

}  // namespace
