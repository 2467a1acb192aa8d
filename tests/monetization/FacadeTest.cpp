/*
 * Calls the static Monetization facade as game code would and checks which requests it refuses and
 * with what message. An interstitial has to pass the cooldown, unless the caller ignores it, and
 * then needs a loaded ad and a free screen. The tests move engine time to open or close the
 * cooldown and script the providers for the rest.
 */
#include <gtest/gtest.h>

#include "monetization/CorvelSDK.h"
#include "platform/sdk/AttributionService.h"
#include "tests/monetization/PublisherFixture.h"

namespace {

using CorvelSDK::AdError;
using CorvelSDK::Monetization;
using testing_support::AdOutcome;
using testing_support::AdType;

class FacadeTest : public PublisherFixture {
  protected:
    // The failure message of an interstitial request, or "shown".
    std::string Interstitial(bool ignoreInterval = false) {
        // Stays "nothing" if neither callback runs within the three frames, so silence can be told
        // from a refusal.
        std::string said = "nothing";
        Monetization::ShowInterstitial(
            "levelEnd", [&] { said = "shown"; }, [&](const AdError& e) { said = e.ErrorMessage(); },
            ignoreInterval);
        engine.RunFrames(3);
        return said;
    }
};

TEST_F(FacadeTest, RefusalsSayWhyAndAnAdOnScreenBlocksEveryOtherRequest) {
    StartSdk();
    EXPECT_EQ(Interstitial(), "Cooldown is not ready yet") << "30 s from start";
    engine.RunSeconds(30);
    ads.SetFill(false);
    ads.ironSource->MarkLoaded(AdType::Interstitial);  // one ad left, none after it
    EXPECT_EQ(Interstitial(), "shown");
    EXPECT_EQ(Interstitial(), "Cooldown is not ready yet") << "the close restarted the clock";
    // Ignoring the interval skips the cooldown refusal, which lets the next reason, no loaded ad,
    // come through.
    EXPECT_EQ(Interstitial(true), "Ad is not available");

    ads.SetFill(true);
    sdk->LoadRewardedVideoAd();
    engine.RunFrames(2);
    // The rewarded ad stays on screen, which is the state that the remaining requests run into.
    ads.SetOutcome(AdOutcome::NoClose);
    int rewarded = 0;
    Monetization::ShowRewardedVideo(
        "SpecialReward", [&] { ++rewarded; }, nullptr);
    engine.RunFrames(2);
    ASSERT_TRUE(sdk->IsShowingAd());
    EXPECT_EQ(Interstitial(true), "There is an ongoing ad");
    engine::LogCapture logs;
    int calls = 0;
    Monetization::ShowRewardedVideo(
        "Chark", [&] { ++calls; }, [&](const AdError&) { ++calls; });
    engine.RunFrames(2);
    // Unlike the interstitial, a second rewarded request gets neither callback; only the log line
    // tells of it.
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(logs.Contains("[CorvelSDK Monetization] CorvelSDK : There is an ad on the screen"));
}

TEST_F(FacadeTest, TheCooldownIsReadyOnlyStrictlyAfterItsSeconds) {
    StartSdk();
    engine.RunSeconds(31);
    ASSERT_TRUE(Monetization::IsInterstitialCooldownReady());
    Monetization::ResetInterstitialTime();
    const double t = engine.time().unscaledTime;
    // Stops at 29.999 s after the reset; the next tick of 0.002 s brings it to 30.001 s.
    engine.Tick(30.0 - 1e-3);
    EXPECT_FALSE(Monetization::IsInterstitialCooldownReady());
    engine.Tick(2e-3);
    EXPECT_GT(engine.time().unscaledTime, t + 30);
    EXPECT_TRUE(Monetization::IsInterstitialCooldownReady());
}

TEST_F(FacadeTest, BeforeTheTestGroupIsKnownNothingIsAvailable) {
    engine::sdk::AttributionOptions late;
    late.reply = engine::sdk::TestGroupReply::Late;
    engine::sdk::AttributionService::Current().Configure(late);
    // One second ends before the late reply arrives, so the test group is still unknown below.
    StartSdk(1.0);
    EXPECT_FALSE(sdk->testGroupKnown());
    EXPECT_FALSE(Monetization::IsRewardedVideoAvailable());
    EXPECT_FALSE(Monetization::IsInterstitialCooldownReady());
    std::string said;
    Monetization::ShowRewardedVideo("Chark", nullptr,
                                    [&](const AdError& e) { said = e.ErrorMessage(); });
    // No frame has run since the request, so the refusal comes back during the call itself.
    EXPECT_EQ(said, "Ad is not available");
}

}  // namespace
