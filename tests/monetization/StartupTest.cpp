/*
 * Runs the SDK's start-up and checks where it ends: consent, then the test group, then the
 * providers registered for each ad type. The group comes from the attribution service or, when set
 * by hand, from the settings, and decides the main and fallback provider. Services are configured
 * before StartSdk, because the start reads their options. Tests with a table give each case an
 * engine of its own and store the result in the fixture's sdk, which manager() reads.
 */
#include <gtest/gtest.h>

#include "monetization/CorvelSDK.h"
#include "platform/sdk/AttributionService.h"
#include "platform/sdk/ConsentService.h"
#include "tests/monetization/PublisherFixture.h"

namespace {

using engine::sdk::ConsentBehaviour;
using engine::sdk::TestGroupReply;
using testing_support::AdType;

class StartupTest : public PublisherFixture {
  protected:
    void Reply(TestGroupReply reply, int group = 1) {
        engine::sdk::AttributionOptions o;
        o.reply = reply;
        o.testGroup = group;
        engine::sdk::AttributionService::Current().Configure(o);
    }
    // "main/fallback" per type, "-" where nothing is registered.
    std::string Registered(AdType t) {
        // Goes through sdk, so the start must have run. In group 2 the interstitial gives
        // "Admob/Adjoe": AdMob is the main provider and Adjoe the fallback.
        auto* main = manager().MainProvider(t);
        if (!main) return "-";
        auto* fallback = manager().FallbackProvider(t);
        return main->GetProviderName() + (fallback ? "/" + fallback->GetProviderName() : "");
    }
};

TEST_F(StartupTest, TheTestGroupPicksTheProvidersPerAdType) {
    // Changed on the fixture's settings and copied into each case below, so group 3 has an
    // app-open ad and no banner.
    settings.testGroup3Settings.isBannerEnabled = false;
    settings.testGroup3Settings.isAppOpenEnabled = true;
    const struct {
        TestGroupReply reply;
        int group;
        int active;
        const char *banner, *interstitial, *rewarded, *appOpen;
    } cases[] = {
        {TestGroupReply::Fetched, 1, 1, "Adjoe", "IronSource", "IronSource", "-"},
        {TestGroupReply::Fetched, 2, 2, "Adjoe", "Admob/Adjoe", "Admob/Adjoe", "-"},
        {TestGroupReply::Fetched, 3, 3, "-", "IronSource", "IronSource", "Admob"},
        {TestGroupReply::None, 0, 1, "Adjoe", "IronSource", "IronSource", "-"},
        {TestGroupReply::Failure, 0, 1, "Adjoe", "IronSource", "IronSource", "-"},
        // An id the settings don't have takes group 1's switches.
        {TestGroupReply::Fetched, 4, 4, "Adjoe", "IronSource", "IronSource", "-"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.group));
        engine::Engine e;
        Corvel::Settings& s = testing_support::ScriptedAds::EnsureSettings(e);
        s.testGroup2Settings.isAdjoeEnabled = true;
        // EnsureSettings is called for the case's own engine, so the changes made above have to be
        // carried over.
        s.testGroup3Settings = settings.testGroup3Settings;
        engine::sdk::AttributionOptions o;
        o.reply = c.reply;
        o.testGroup = c.group;
        engine::sdk::AttributionService::Current().Configure(o);
        sdk = ads.StartSdk(e);
        ASSERT_TRUE(sdk->providersRegistered());
        // A missing or failed reply ends in group 1, but an unknown id is kept: group 4 stays
        // active as 4 while using group 1's switches.
        EXPECT_EQ(sdk->ActiveTestGroupID, c.active);
        EXPECT_EQ(Registered(AdType::Banner), c.banner);
        EXPECT_EQ(Registered(AdType::Interstitial), c.interstitial);
        EXPECT_EQ(Registered(AdType::RewardedVideo), c.rewarded);
        EXPECT_EQ(Registered(AdType::AppOpen), c.appOpen);
        // AdMob serves only groups 2 and 3. In group 2 it is registered for two ad types and must
        // still be initialised just once. The count covers this case's start only, as group 3
        // expects 1 again.
        EXPECT_EQ(ads.admob->inits, c.group == 2 || c.group == 3 ? 1 : 0) << "Init once";
    }
}

TEST_F(StartupTest, WithoutAServiceTokenNoGroupAndNoProvider) {
    // Without the token the group can't be requested, and without a group no provider is
    // registered.
    settings.attributionTokenAndroid.clear();
    StartSdk();
    EXPECT_FALSE(sdk->testGroupKnown());
    EXPECT_FALSE(sdk->providersRegistered());
    EXPECT_FALSE(CorvelSDK::Monetization::IsRewardedVideoAvailable());
}

TEST_F(StartupTest, AManualGroupSkipsTheRequestAndSaysSo) {
    settings.useEditorTestGroupSettingsOnBuild = true;
    settings.editorTestGroupID = 3;
    engine::LogCapture logs;
    StartSdk();
    EXPECT_EQ(sdk->ActiveTestGroupID, 3);
    // The request is left out altogether; it is not sent and then ignored.
    EXPECT_EQ(Records("attribution", "GetTestGroup"), 0);
    EXPECT_TRUE(
        logs.Contains("[CorvelSDK Monetization] CorvelSDK : Setting test group id manually to: 3"));
    EXPECT_TRUE(logs.Contains("[CorvelSDK Monetization] CorvelSDK : Got the test group ID: 3"));
}

TEST_F(StartupTest, ConsentThatFailsOrNeverClosesStillEndsInRegisteredProviders) {
    const struct {
        ConsentBehaviour behaviour;
        double secondsToRegister;
        bool error;
    } cases[] = {
        {ConsentBehaviour::Closes, 3, false},
        {ConsentBehaviour::FailsToStart, 2, true},
        {ConsentBehaviour::EmptyId, 2, true},
        {ConsentBehaviour::NeverCloses, Corvel::CorvelSDKBehaviour::ConsentTimeoutSeconds + 1,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.behaviour));
        engine::Engine e;
        Corvel::Settings& s = testing_support::ScriptedAds::EnsureSettings(e);
        s.isCMPEnabled = true;
        s.adjoeSettings.AppIdAndroid = "adjoe-app";
        engine::sdk::ConsentOptions o;
        o.behaviour = c.behaviour;
        engine::sdk::ConsentService::Current().Configure(o);
        int finished = 0;
        // The list is static and outlives the pass, while the callback refers to this pass's local
        // counter. It therefore has to be cleared at the end of each pass, and the loop uses only
        // EXPECT checks, so a failed one can't skip that.
        Corvel::CorvelSDKBehaviour::OnConsentFinished.push_back([&] { ++finished; });
        engine::LogCapture logs;
        sdk = ads.StartSdk(e, 1.0);
        // One second in, the open consent form still holds registration back; only the timeout
        // releases it.
        if (c.behaviour == ConsentBehaviour::NeverCloses) {
            EXPECT_FALSE(sdk->providersRegistered());
        }
        e.RunSeconds(c.secondsToRegister);
        EXPECT_TRUE(sdk->providersRegistered());
        // Exactly one notice per start, also when consent fails or times out, so listeners can
        // wait for it in every case.
        EXPECT_EQ(finished, 1);
        bool anError = false;
        for (const auto& line : logs.lines) anError |= line.level == engine::LogLevel::Error;
        // Works both ways: a failed consent must leave an error in the log, and a normal one must
        // leave none.
        EXPECT_EQ(anError, c.error);
        Corvel::CorvelSDKBehaviour::OnConsentFinished.clear();
    }
}

TEST_F(StartupTest, TheAttributionRecordReachesEveryProviderOnce) {
    // Three seconds leave time for the fetch and the attribution record to arrive; each count of 1
    // also rules out a second delivery.
    StartSdk(3.0);
    EXPECT_EQ(Records("analytics", "onFetched"), 1);
    EXPECT_EQ(Records("attribution", "onRecord"), 1);
    EXPECT_EQ(Records("analytics", "attribution"), 1);
}

}  // namespace
