/*
 * Checks the AdMob provider, above all its app-open phase: at start the app-open ad goes first and
 * the other formats wait until that phase ends, whether by an ad, a failed load or a skipped first
 * session. The first-session flag lives in PlayerPrefs and is read when the provider is made, so a
 * test has to change it before Make. Load requests are counted from the service event log, while
 * events, callbacks and log lines come from the fixture.
 */
#include <gtest/gtest.h>

#include "ProviderFixture.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/time/UtcClock.h"

namespace {

using namespace ads_testing;

class AdmobProvider : public testing::Test {
  protected:
    int Loads(std::string_view format) const {
        int n = 0;
        for (const auto& e : engine::sdk::ServiceEventLog::Current().Of("admob", "load"))
            if (e.Param("format") == format) ++n;
        return n;
    }
    // An unchecked downcast, valid because f is built for Network::Admob; Make must have run
    // first, as the provider pointer is null until then.
    Ads::AdmobAdProvider& admob() { return static_cast<Ads::AdmobAdProvider&>(*f.provider); }
    ProviderFixture f{Network::Admob};
};

TEST_F(AdmobProvider, AFreshInstallAsksForNoAppOpenAdAndReleasesTheStartAtOnce) {
    // The fixture's constructor stored 0, meaning a later run. Removing the key before Make brings
    // back the first-session state.
    engine::PlayerPrefs::DeleteKey(Ads::AdmobAdProvider::FirstSessionKey);
    f.Make({AdType::AppOpen, AdType::Interstitial});
    EXPECT_TRUE(
        f.log.Contains(AdLine(Network::Admob, "FirstSession flag loaded from local: True")));
    f.Start();
    EXPECT_EQ(Loads("app_open"), 0);
    EXPECT_EQ(f.Count(AdEvent::Finished, AdType::AppOpen), 1);
    EXPECT_TRUE(f.log.Contains(AdLine(Network::Admob,
                                      "App open ad finish callback triggered on first session "
                                      "earlier for faster level loading")));
    EXPECT_TRUE(f.log.Contains(AdLine(Network::Admob, "FirstSession flag saved to local: False")));
    // The fallback is 1, so reading 0 proves that the flag was really written and is not just
    // missing.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(Ads::AdmobAdProvider::FirstSessionKey, 1), 0);
    EXPECT_EQ(Loads("interstitial"), 1);
}

TEST_F(AdmobProvider, ALaterRunShowsTheAppOpenAdAsItArrivesAndLoadsTheRestOnItsAnswer) {
    f.Make({AdType::AppOpen, AdType::Interstitial, AdType::RewardedVideo});
    f.Start(0.5);  // started, the app-open answer still out
    EXPECT_TRUE(f.provider->IsInitialized());
    EXPECT_EQ(Loads("app_open"), 1);
    EXPECT_EQ(Loads("interstitial"), 0);
    f.engine.RunSeconds(0.5);
    EXPECT_EQ(Loads("interstitial"), 1);
    EXPECT_EQ(Loads("rewarded"), 1);
    const auto* onScreen = engine::sdk::AdScreen::Current().ad();
    ASSERT_NE(onScreen, nullptr);
    EXPECT_EQ(onScreen->format, AdFormat::AppOpen);
    EXPECT_TRUE(admob().IsShowingAppOpenAd());
    // An ad that is on screen no longer counts as available, even though it has not closed yet.
    EXPECT_FALSE(f.provider->IsAdAvailable(AdType::AppOpen));
    f.engine.RunSeconds(6);
    EXPECT_EQ(f.Count(AdEvent::Closed, AdType::AppOpen), 1);
    EXPECT_EQ(f.Count(AdEvent::Finished, AdType::AppOpen), 1);
    EXPECT_TRUE(f.log.Contains(AdLine(Network::Admob, "app open ad closed")));
}

TEST_F(AdmobProvider, AFailedAppOpenLoadStillFinishesTheAppOpenPhase) {
    f.Make({AdType::AppOpen, AdType::Interstitial});
    f.network().SetScript(AdFormat::AppOpen, WithFill(AdFill::LoadErrorNoMessage));
    f.Start();
    EXPECT_TRUE(f.log.Contains(
        engine::LogLevel::Error,
        AdLine(Network::Admob, "Failed to load app open ad: Failed with unknown reason")));
    EXPECT_EQ(f.Count(AdEvent::FailedToLoad, AdType::AppOpen), 1);
    // The other formats wait for Finished, so a failed load has to raise it too; otherwise the
    // interstitial request below would not go out.
    EXPECT_EQ(f.Count(AdEvent::Finished, AdType::AppOpen), 1);
    EXPECT_EQ(Loads("interstitial"), 1);
}

TEST_F(AdmobProvider, AnAppOpenAdLoadedMoreThanFourHoursAgoIsNotAvailable) {
    f.Make({AdType::AppOpen});
    f.Start(8);  // shown once and closed: a later one stays loaded
    f.provider->LoadAd(AdType::AppOpen);
    f.engine.RunSeconds(1);
    ASSERT_TRUE(f.provider->IsAdAvailable(AdType::AppOpen));
    // The ad arrived at some point in the one-second run above, so this time can be slightly later
    // than the real load time. The limit is 4 * 3600 = 14400 s: the check at 14390 s leaves room
    // for that difference, and the one at 14401 s is past the limit either way.
    const double loadedAt = engine::UtcClock::Now();
    engine::UtcClock::Set(loadedAt + 4 * 3600 - 10);
    EXPECT_TRUE(f.provider->IsAdAvailable(AdType::AppOpen));
    engine::UtcClock::Set(loadedAt + 4 * 3600 + 1);
    EXPECT_FALSE(f.provider->IsAdAvailable(AdType::AppOpen));
}

TEST_F(AdmobProvider, AnInterstitialThatFailsToShowCanBeLoadedAgainAtOnce) {
    f.Make({AdType::Interstitial});
    f.network().QueueScript(AdFormat::Interstitial, WithOutcome(AdShowOutcome::ShowFailure));
    f.Start();
    f.Show(AdType::Interstitial, "startFight");
    f.engine.RunSeconds(0.5);
    ASSERT_EQ(f.failures.size(), 1u);
    f.provider->LoadAd(AdType::Interstitial);
    // One load from Start plus one more, counted before any time passes, so the request is out
    // when LoadAd returns.
    EXPECT_EQ(Loads("interstitial"), 2);
    f.engine.RunSeconds(1);
    EXPECT_TRUE(f.provider->IsAdAvailable(AdType::Interstitial));
}

TEST_F(AdmobProvider, TestModeNeedsADeviceId) {
    for (std::string id : {"", "device-1"}) {
        SCOPED_TRACE(id);
        // A new fixture for each id. Its destructor switches ad logging off for the whole process,
        // and the next pass's constructor switches it on again.
        ProviderFixture g(Network::Admob);
        auto& p = static_cast<Ads::AdmobAdProvider&>(g.Make({AdType::Interstitial}));
        p.SetTestMode(true, id);
        g.Start();
        EXPECT_EQ(g.log.Contains(AdLine(Network::Admob,
                                        "You have to provide device ID for enabling test mode")),
                  id.empty());
        EXPECT_EQ(g.log.Contains(AdLine(Network::Admob, "Test mode has been configured")),
                  !id.empty());
        EXPECT_EQ(engine::sdk::AdmobNetwork::Current().testDeviceIds().size(),
                  id.empty() ? 0u : 1u);
    }
}

TEST_F(AdmobProvider, DisablingTheBannerRemovesItForTheRestOfTheRun) {
    f.Make({AdType::Banner});
    f.Start();
    ASSERT_TRUE(f.provider->IsAdAvailable(AdType::Banner));
    EXPECT_TRUE(f.network().banner().visible);
    f.provider->DisableBanners();
    EXPECT_FALSE(f.network().banner().visible);
    EXPECT_TRUE(f.log.Contains(AdLine(Network::Admob, "Banner ad disabled")));
    f.provider->LoadAd(AdType::Banner);
    f.engine.RunSeconds(1);
    EXPECT_FALSE(f.provider->IsAdAvailable(AdType::Banner));
    // Still only the load from Start: LoadAd on a disabled banner sends no request.
    EXPECT_EQ(Loads("banner"), 1);
}

}  // namespace
