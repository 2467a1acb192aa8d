// The three providers on their network stand-ins behind the ad manager, paired as the test
// groups pair them: the fallback takes over a main network's missing or failed ad, and a
// rewarded offer pays exactly when a reward was earned, whatever the networks do.
#include <gtest/gtest.h>

#include "ProviderFixture.h"
#include "monetization/ads/AdManager.h"

namespace {

using namespace ads_testing;

// Puts real provider components and a real manager on one game object, with only the networks
// below them simulated. Scripts and network options have to be set between construction and
// Register, because Register initialises the providers and lets the first ads load.
struct ManagedNetworks {
    ManagedNetworks() {
        Ads::AdLogger::SetLoggingEnabled(false);
        engine::Log::SetConsoleEnabled(false);
        engine::PlayerPrefs::SetInt(Ads::AdmobAdProvider::FirstSessionKey, 0);
        engine::GameObject* sdk = engine::GameObject::Create("CorvelSDK");
        admob = sdk->AddComponent<Ads::AdmobAdProvider>();
        ironSource = sdk->AddComponent<Ads::IronsourceAdProvider>();
        adjoe = sdk->AddComponent<Ads::AdjoeAdProvider>();
        admob->SetProviderSettings(SettingsFor(Network::Admob));
        ironSource->SetProviderSettings(SettingsFor(Network::IronSource));
        adjoe->SetProviderSettings(SettingsFor(Network::Adjoe));
        manager = sdk->AddComponent<Ads::AdManager>();
    }
    ~ManagedNetworks() { engine::Log::SetConsoleEnabled(true); }

    // The pairings of the groups with adjoe on (AdMob ahead of adjoe) and off (ironSource).
    void Register(bool adjoeEnabled) {
        manager->AddAdProvider(AdType::Banner, adjoe);
        for (AdType t : {AdType::Interstitial, AdType::RewardedVideo}) {
            if (adjoeEnabled)
                manager->AddAdProvider(t, admob, adjoe);
            else
                manager->AddAdProvider(t, ironSource);
        }
        manager->Initialize(false);
        auto& attribution = engine::sdk::AttributionService::Current();
        attribution.Start("token");
        engine::sdk::MediationSettings m;
        m.appKey = "IronSource-app";
        attribution.SetMediationSettings(m);
        // Long enough for the providers to start and load their first ads, so callers can ask for
        // availability right after Register.
        engine.RunSeconds(2);
    }

    // The counters add up over the life of the object, so a caller that makes several offers
    // compares them with values saved before each one.
    void ShowRewarded() {
        manager->ShowAd(
            AdType::RewardedVideo, "CharkReward", [this] { ++successes; },
            [this](const Ads::AdError&) { ++failures; });
    }

    // Reads the networks' own record of earned rewards, which does not depend on the manager's
    // callbacks and can therefore be used to check them. The count covers the whole log, so one
    // offer is measured as a difference.
    int EarnedCloses() const {
        int n = 0;
        for (const auto& e : engine::sdk::ServiceEventLog::Current().events())
            if (e.name == "closed" && e.Param("reward_earned") == "true") ++n;
        return n;
    }

    // Declared first so that it exists before the other members and the constructor body, which
    // creates game objects in it, and is destroyed last.
    engine::Engine engine;
    testing_support::TempPrefs prefs;
    Ads::AdmobAdProvider* admob = nullptr;
    Ads::IronsourceAdProvider* ironSource = nullptr;
    Ads::AdjoeAdProvider* adjoe = nullptr;
    Ads::AdManager* manager = nullptr;
    int successes = 0;
    int failures = 0;
};

TEST(NetworksBehindTheManager, AdjoeServesWhenAdmobHasNoFillOrFailsToShow) {
    for (bool noFill : {true, false}) {
        SCOPED_TRACE(noFill ? "no fill" : "show failure");
        ManagedNetworks g;
        // The two scripts reach adjoe by different routes. With no fill AdMob has nothing to show
        // and is passed over; with a show failure it has an ad, is chosen, and hands the request
        // on when the show fails.
        if (noFill)
            engine::sdk::AdmobNetwork::Current().SetScript(AdFormat::Rewarded,
                                                           WithFill(AdFill::NoFill));
        else
            engine::sdk::AdmobNetwork::Current().SetScript(AdFormat::Rewarded,
                                                           WithOutcome(AdShowOutcome::ShowFailure));
        g.Register(true);
        ASSERT_TRUE(g.manager->IsAdAvailable(AdType::RewardedVideo));
        g.ShowRewarded();
        g.engine.RunSeconds(17);
        EXPECT_EQ(g.successes, 1);
        // Zero failures matters as much as the one success: the AdMob failure must not reach the
        // caller once adjoe has taken over.
        EXPECT_EQ(g.failures, 0);
        EXPECT_FALSE(g.manager->IsShowingAd);
        EXPECT_EQ(engine::sdk::ServiceEventLog::Current().Count("adjoe", "closed"), 1);
    }
}

TEST(NetworksBehindTheManager, UnderFlakyNetworksEachRewardedOfferPaysExactlyWhenARewardWasEarned) {
    for (bool adjoeEnabled : {true, false}) {
        SCOPED_TRACE(adjoeEnabled ? "AdMob ahead of adjoe" : "ironSource");
        ManagedNetworks g;
        engine::sdk::AdNetworkOptions flaky;
        flaky.flaky = true;
        for (Network n : {Network::Admob, Network::IronSource, Network::Adjoe}) {
            // A fixed seed makes each run repeatable, and adding the network's value gives the
            // three networks different sequences.
            flaky.seed = 11 + static_cast<uint64_t>(n);
            StandIn(n).Configure(flaky);
        }
        g.Register(adjoeEnabled);
        int offers = 0, paid = 0;
        for (int i = 0; i < 40; ++i) {
            // A round without an ad only asks for a load and waits. It uses up one of the 40
            // rounds but is not counted as an offer.
            if (!g.manager->IsAdAvailable(AdType::RewardedVideo)) {
                g.manager->LoadAd(AdType::RewardedVideo);
                g.engine.RunSeconds(3);
                continue;
            }
            // Saved before the show so this offer is judged alone. With 5 successes and 2 failures
            // so far, settledBefore is 7; a paid offer brings the sum to 8, a difference of 1.
            const int earnedBefore = g.EarnedCloses();
            const int settledBefore = g.successes + g.failures;
            const int successesBefore = g.successes;
            ++offers;
            g.ShowRewarded();
            g.engine.RunSeconds(17);
            if (g.manager->IsShowingAd) {
                // A close that never came: the app's resume ends the show, as on a phone.
                g.engine.SetApplicationPaused(true);
                g.engine.SetApplicationPaused(false);
            }
            const int earned = g.EarnedCloses() - earnedBefore;
            const int succeeded = g.successes - successesBefore;
            // At most one, not exactly one, because a show whose close never came may run neither
            // callback.
            EXPECT_LE(g.successes + g.failures - settledBefore, 1) << "offer " << i;
            // Success is tied to the network's record in both directions: an earned reward must
            // pay once, and a show without one must not pay.
            EXPECT_EQ(succeeded, earned > 0 ? 1 : 0) << "offer " << i;
            paid += succeeded;
        }
        // These lower bounds keep the test from passing on a run where hardly an ad was offered,
        // none was paid or nothing failed.
        EXPECT_GE(offers, 10);
        EXPECT_GE(paid, 3);
        EXPECT_GE(g.failures, 1) << "the flaky networks must have failed some offers";
    }
}

}  // namespace
