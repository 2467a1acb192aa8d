/*
 * Checks the ironSource provider, whose network is started by the attribution service and not by
 * the provider's own Init. Init alone leaves it waiting; once the service has its token and the
 * mediation settings, the network starts and the first loads follow. The fixture's Start does both
 * steps, so the first test makes them one by one.
 */
#include <gtest/gtest.h>

#include "ProviderFixture.h"
#include "monetization/ads/ironsource/IronSourceAdapterImpl.h"

namespace {

using namespace ads_testing;

TEST(IronsourceProvider, NothingIsAvailableUntilTheAttributionServiceHasStartedTheNetwork) {
    ProviderFixture f(Network::IronSource);
    f.Make({AdType::Interstitial, AdType::RewardedVideo});
    f.provider->Init(false);
    // Five seconds are more than the two that suffice further down, so the missing start is not a
    // matter of waiting.
    f.engine.RunSeconds(5);
    EXPECT_FALSE(f.provider->IsInitialized());
    EXPECT_FALSE(f.provider->IsAdAvailable(AdType::Interstitial));
    auto& attribution = engine::sdk::AttributionService::Current();
    attribution.Start("token");
    engine::sdk::MediationSettings m;
    m.appKey = "IronSource-app";
    attribution.SetMediationSettings(m);
    f.engine.RunSeconds(2);
    EXPECT_TRUE(f.provider->IsInitialized());
    EXPECT_TRUE(f.provider->IsAdAvailable(AdType::Interstitial));
    EXPECT_TRUE(f.provider->IsAdAvailable(AdType::RewardedVideo));
    EXPECT_TRUE(f.log.Contains(AdLine(Network::IronSource, "Initialized")));
}

TEST(IronsourceProvider, TheAdapterHandsEveryImpressionOnUnchanged) {
    ProviderFixture f(Network::IronSource);
    std::vector<engine::sdk::AdImpression> seen;
    Ads::IronSourceAdapterImpl adapter;
    // Set before Start so that no impression is missed. The vector is declared before the adapter
    // and so is destroyed after it; the handler writes to it by reference.
    adapter.SetIronSourceOnImpressionHandler(
        [&](const engine::sdk::AdImpression& i) { seen.push_back(i); });
    f.Make({AdType::Interstitial});
    f.Start();
    f.Show(AdType::Interstitial, "levelEnd");
    f.engine.RunSeconds(6);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].placement, "levelEnd");
    const auto* paid = f.Last(AdEvent::Paid);
    ASSERT_TRUE(paid && paid->IronsourceImpressionData);
    // The paid event carries no ad type of its own; the details are in the attached impression
    // data.
    EXPECT_EQ(paid->AdType, AdType::None);
    EXPECT_EQ(paid->IronsourceImpressionData->revenue, seen[0].revenue);
}

TEST(IronsourceProvider, WithoutRewardedVideosTheNetworkLoadsNoneOnItsOwn) {
    ProviderFixture f(Network::IronSource);
    f.Make({AdType::Interstitial});
    f.Start();
    EXPECT_TRUE(
        f.log.Contains(AdLine(Network::IronSource, "Disabling rewarded video ad auto-loading")));
    // With manual loading on, the network leaves rewarded requests to the provider, which makes
    // none because the type is switched off.
    EXPECT_TRUE(engine::sdk::IronSourceNetwork::Current().manualRewardedLoading());
    for (const auto& e : engine::sdk::ServiceEventLog::Current().Of("ironsource", "load"))
        EXPECT_NE(e.Param("format"), "rewarded");
}

TEST(IronsourceProvider, ARewardedUnavailableNoticeLetsTheNextLoadStartAtOnce) {
    ProviderFixture f(Network::IronSource);
    f.Make({AdType::RewardedVideo});
    f.network().SetScript(AdFormat::Rewarded, WithFill(AdFill::NoFill));
    f.Start();
    ASSERT_EQ(f.Count(AdEvent::FailedToLoad, AdType::RewardedVideo), 1);
    EXPECT_EQ(f.Last(AdEvent::FailedToLoad)->AdError->ErrorMessage(), "Failed to load rewarded ad");
    f.network().SetScript(AdFormat::Rewarded, WithFill(AdFill::Fill));
    // Called straight after the failure, with no wait in between; the changed script lets this
    // load fill.
    f.provider->LoadAd(AdType::RewardedVideo);
    f.engine.RunSeconds(1);
    EXPECT_TRUE(f.provider->IsAdAvailable(AdType::RewardedVideo));
}

}  // namespace
