/*
 * Checks how AdManager routes a show between a main provider and an optional fallback, and what it
 * reports back. The providers are scripted components whose fill and outcome decide how a load or
 * show ends, and the engine has to run a few frames before those results arrive. Each show is
 * judged from two sides: the callbacks given to ShowAd, and the load and show counters on the
 * providers. IsShowingAd is the state that ties a show to its close, so several tests follow it
 * from start to end.
 */
#include <gtest/gtest.h>

#include "monetization/ads/AdManager.h"
#include "tests/monetization/PublisherFixture.h"

namespace {

using Corvel::Monetization::Ads::AdError;
using Corvel::Monetization::Ads::AdManager;
using Corvel::Monetization::Ads::AdType;
using testing_support::AdOutcome;
using testing_support::ScriptedAdProvider;

// One ad type with a main provider and perhaps a fallback, each with or without an ad loaded.
class AdManagerTest : public GameFixture {
  protected:
    // Without a fallback the member stays null, and that null is what AddAdProvider receives as
    // its third argument.
    void Register(bool withFallback) {
        auto* go = engine::GameObject::Create("Ads");
        m = go->AddComponent<AdManager>();
        main = go->AddComponent<ScriptedAdProvider>();
        main->name = "Admob";
        if (withFallback) {
            fallback = go->AddComponent<ScriptedAdProvider>();
            fallback->name = "Adjoe";
        }
        m->AddAdProvider(AdType::RewardedVideo, main, fallback);
        m->Initialize(false);
        engine.RunFrames(3);  // initialised, then loaded
    }
    struct Outcome {
        int successes = 0;
        std::vector<std::string> failures;
    };
    // Both callbacks capture out by reference and may run in later frames, so out has to live as
    // long as the show can still end.
    void Show(Outcome& out) {
        m->ShowAd(
            AdType::RewardedVideo, "SpecialReward", [&out] { ++out.successes; },
            [&out](const AdError& e) { out.failures.push_back(e.ErrorMessage()); });
        engine.RunFrames(3);
    }

    AdManager* m = nullptr;
    ScriptedAdProvider* main = nullptr;
    ScriptedAdProvider* fallback = nullptr;
};

TEST_F(AdManagerTest, ShowPicksTheMainProviderThenTheFallbackAndSaysWhyWhenNeither) {
    const struct {
        const char* name;
        bool withFallback, mainFill, fallbackFill;
        const char* shownBy;  // null: nobody shows
        const char* failure;
    } cases[] = {
        {"main has an ad", true, true, true, "Admob", nullptr},
        {"only the fallback has one", true, false, true, "Adjoe", nullptr},
        {"neither has one", true, false, false, nullptr,
         "Ad is not available for fallback provider"},
        {"no fallback, no ad", false, false, false, nullptr,
         "Ad is not available for main provider"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Engine e;
        // The member still points at the previous case's component. The last case has no fallback
        // and would otherwise register that stale pointer.
        fallback = nullptr;
        auto* go = engine::GameObject::Create("Ads");
        m = go->AddComponent<AdManager>();
        main = go->AddComponent<ScriptedAdProvider>();
        main->name = "Admob";
        // Fill is set before Initialize because the first load happens in the frames right after
        // it.
        main->fill = c.mainFill;
        if (c.withFallback) {
            fallback = go->AddComponent<ScriptedAdProvider>();
            fallback->name = "Adjoe";
            fallback->fill = c.fallbackFill;
        }
        m->AddAdProvider(AdType::RewardedVideo, main, fallback);
        m->Initialize(false);
        e.RunFrames(3);
        const int loadsBefore = main->loads;
        int successes = 0;
        std::vector<AdError> failures;
        m->ShowAd(
            AdType::RewardedVideo, "SpecialReward", [&] { ++successes; },
            [&](const AdError& err) { failures.push_back(err); });
        // Read before any frame runs: the flag must be up as soon as ShowAd returns if a provider
        // took the request, and must stay down if none did.
        EXPECT_EQ(m->IsShowingAd, c.shownBy != nullptr);
        e.RunFrames(3);
        if (c.shownBy) {
            EXPECT_EQ(successes, 1);
            EXPECT_TRUE(failures.empty());
            ScriptedAdProvider* shower = std::string(c.shownBy) == "Admob" ? main : fallback;
            EXPECT_EQ(shower->shows, 1);
            EXPECT_FALSE(m->IsShowingAd) << "the close clears the flag";
        } else {
            ASSERT_EQ(failures.size(), 1u);
            EXPECT_EQ(failures[0].ErrorMessage(), c.failure);
            // The error names the last provider that was asked. With both empty that is the
            // fallback, Adjoe; with no fallback it is Admob.
            EXPECT_EQ(failures[0].AdSource(), c.withFallback ? "Adjoe" : "Admob");
            EXPECT_GT(main->loads, loadsBefore) << "a missing ad is loaded again";
        }
    }
}

// Register sets up rewarded videos only, so the interstitial type is unknown to the manager. No
// frames run before the checks, which means the failure callback has to run inside ShowAd.
TEST_F(AdManagerTest, ATypeWithoutProviderFailsAtOnceAndShowsNothing) {
    Register(false);
    std::string failure;
    m->ShowAd(AdType::Interstitial, "levelEnd", nullptr,
              [&](const AdError& e) { failure = e.ErrorMessage(); });
    EXPECT_EQ(failure, "There is no provider for the requested ad type");
    EXPECT_FALSE(m->IsShowingAd);
}

TEST_F(AdManagerTest, AFailedShowHandsTheRequestToTheFallbackWithItsOwnCallbacks) {
    Register(true);
    // The main provider has an ad loaded, so it is chosen first and its show count still reaches
    // 1. The failure comes only during the show, unlike the missing fill in the table above.
    main->outcome = AdOutcome::FailToShow;
    Outcome out;
    Show(out);
    EXPECT_EQ(main->shows, 1);
    EXPECT_EQ(fallback->shows, 1);
    EXPECT_EQ(fallback->placements.back(), "SpecialReward");
    EXPECT_EQ(out.successes, 1);
    EXPECT_TRUE(out.failures.empty()) << "the main provider must not report a failure it handed on";
}

TEST_F(AdManagerTest, ACloseReloadsAndASecondCloseOfTheSameShowChangesNothing) {
    Register(false);
    main->outcome = AdOutcome::CloseTwice;
    Outcome out;
    // Taken after Register, which has already caused the first load, so the difference counts only
    // what the closes add.
    const int loads = main->loads;
    Show(out);
    EXPECT_EQ(out.successes, 1);
    EXPECT_EQ(main->loads, loads + 1) << "one reload, not two";
    EXPECT_EQ(engine::sdk::ServiceEventLog::Current().Count("attribution", "TrackAdEvent"), 1);
}

TEST_F(AdManagerTest, AShowWithoutCallbacksNeverRunsThoseOfAnEarlierShow) {
    Register(false);
    // The skip uses the failure callback and leaves the success callback of this show unused. If
    // the next show did not replace it with null, the reward below would raise successes to 1.
    main->outcome = AdOutcome::Skip;
    Outcome skipped;
    Show(skipped);
    ASSERT_EQ(skipped.failures.size(), 1u);
    main->outcome = AdOutcome::Reward;
    engine.RunFrames(2);
    m->ShowAd(AdType::RewardedVideo, "Chark", nullptr, nullptr);
    engine.RunFrames(3);
    EXPECT_EQ(skipped.successes, 0) << "a stale callback paid for a video nobody asked for";
    EXPECT_EQ(skipped.failures.size(), 1u);
}

TEST_F(AdManagerTest, ResumingWhileAnAdIsShownClearsTheFlagAndReloads) {
    Register(false);
    main->outcome = AdOutcome::NoClose;
    Outcome out;
    // The manager's message is written only while ad logging is on, so that is enabled for the
    // capture while the console is kept quiet.
    engine::Log::SetConsoleEnabled(false);
    Corvel::Monetization::Ads::AdLogger::SetLoggingEnabled(true);
    engine::LogCapture logs;
    Show(out);
    ASSERT_TRUE(m->IsShowingAd);
    const int loads = main->loads;
    // The provider never reports a close here. Coming back from a pause with the flag still up is
    // taken as a missed close, so the flag drops and a new ad is loaded. Without this the manager
    // would still count an ad as showing.
    engine.SetApplicationPaused(true);
    engine.SetApplicationPaused(false);
    EXPECT_FALSE(m->IsShowingAd);
    EXPECT_TRUE(
        logs.Contains("[CorvelSDK Monetization] Ad Manager : Rewarded video ad closed "
                      "unexpectedly, reseting IsShowingAd flag"));
    EXPECT_EQ(main->loads, loads + 1);
    // Both switches are static, so they are put back for the tests that follow.
    Corvel::Monetization::Ads::AdLogger::SetLoggingEnabled(false);
    engine::Log::SetConsoleEnabled(true);
}

}  // namespace
