#include <gtest/gtest.h>

#include "ProviderFixture.h"

namespace {

using namespace ads_testing;

class AdjoeProvider : public testing::Test {
  protected:
    engine::sdk::AdjoeNetwork& adjoe() { return engine::sdk::AdjoeNetwork::Current(); }
    ProviderFixture f{Network::Adjoe};
};

TEST_F(AdjoeProvider, OnlyTheFirstAttributionRecordReachesAdjoeAndAnEmptyChannelIsLeftOut) {
    f.Make({AdType::Banner});
    f.Start();
    Ads::UserAttributionData first;
    first.NetworkName = "Facebook";
    first.SourceBundleID = "com.source.app";
    first.CreatedAt = 1798761600;
    // Changes the network and adds a channel, so a second record that got through would show in
    // the network, the channel and the call count.
    Ads::UserAttributionData second = first;
    second.NetworkName = "Google";
    second.ChannelName = "search";
    f.provider->SetAttributionData(first);
    f.provider->SetAttributionData(second);
    ASSERT_TRUE(adjoe().userAcquisition());
    const auto& record = *adjoe().userAcquisition();
    EXPECT_EQ(record.network, "Facebook");
    EXPECT_FALSE(record.channel.has_value());
    EXPECT_EQ(record.subId, "com.source.app");
    EXPECT_EQ(record.installTime, 1798761600);
    EXPECT_EQ(engine::sdk::ServiceEventLog::Current().Count("adjoe", "set_user_acquisition"), 1);
}

TEST_F(AdjoeProvider, ARewardedAdThatExpiresAtItsShowFailsThatShowAndIsReloadedAtOnce) {
    f.Make({AdType::RewardedVideo});
    f.network().QueueScript(AdFormat::Rewarded, WithOutcome(AdShowOutcome::Expired));
    f.Start();
    f.Show(AdType::RewardedVideo, "GainDNAReward");
    // After 0.2 s both the failure and the second load request are in: one load from Start, one
    // replacement. The replacement is only expected to be ready a second later.
    f.engine.RunSeconds(0.2);
    ASSERT_EQ(f.failures.size(), 1u);
    EXPECT_EQ(f.failures[0].ErrorMessage(), "Ad expired");
    EXPECT_EQ(f.Count(AdEvent::FailedToShow, AdType::RewardedVideo), 1);
    EXPECT_FALSE(f.provider->showPending());
    EXPECT_EQ(engine::sdk::ServiceEventLog::Current().Count("adjoe", "load"), 2);
    f.engine.RunSeconds(1);
    EXPECT_TRUE(f.provider->IsAdAvailable(AdType::RewardedVideo));
}

TEST_F(AdjoeProvider, ASkippedVideoIsAFailureNotAPayment) {
    f.Make({AdType::RewardedVideo});
    f.network().SetScript(AdFormat::Rewarded, WithOutcome(AdShowOutcome::CloseWithoutReward));
    f.Start();
    f.Show(AdType::RewardedVideo, "Chark");
    f.engine.RunSeconds(16);
    EXPECT_EQ(f.successes, 0);
    ASSERT_EQ(f.failures.size(), 1u);
    EXPECT_TRUE(f.log.Contains(AdLine(Network::Adjoe, "Rewarded video closed without reward")));
    EXPECT_FALSE(f.log.Contains(AdLine(Network::Adjoe, "Rewarded video closed with reward")));
}

TEST_F(AdjoeProvider, ARunningNetworkMakesTheProviderReadyAtInitWithTheAttributionUserId) {
    auto& attribution = engine::sdk::AttributionService::Current();
    attribution.Start("token");
    adjoe().Init("Adjoe-app", nullptr);  // the consent step started it
    f.engine.RunSeconds(1);
    f.Make({AdType::Interstitial});
    // Init is called directly because Start would also run two seconds of engine time; here the
    // provider has to be ready when Init returns.
    f.provider->Init(false);
    EXPECT_TRUE(f.provider->IsInitialized());
    EXPECT_EQ(adjoe().userId(), attribution.userId());
    // Backs up the comparison above, which two empty ids would also pass.
    EXPECT_FALSE(adjoe().userId().empty());
}

TEST_F(AdjoeProvider, AppOpenAdsFailAsValues) {
    f.Make({AdType::Interstitial});
    f.Start();
    f.provider->LoadAd(AdType::AppOpen);
    ASSERT_EQ(f.Count(AdEvent::FailedToLoad, AdType::AppOpen), 1);
    // ToString puts the provider name before the message, while ErrorMessage below gives the bare
    // text.
    EXPECT_EQ(f.Last(AdEvent::FailedToLoad)->AdError->ToString(), "Adjoe: Not implemented");
    f.Show(AdType::AppOpen, "AppOpen");
    ASSERT_EQ(f.failures.size(), 1u);
    EXPECT_EQ(f.failures[0].ErrorMessage(), "Not implemented");
}

}  // namespace
