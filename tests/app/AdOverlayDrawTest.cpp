// The ad a person sees in the window: the interstitial the fight start of level 3 shows covers
// the level with the network's name, its placement and a countdown, stops the game under it,
// and offers its close button only when the countdown ends. Set CHIMERA_TEST_SHOTS to keep the
// frames.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/AdBreak.h"
#include "app/Drive.h"
#include "app/render/AdOverlay.h"
#include "core/Data.h"
#include "monetization/ADSManager.h"
#include "monetization/CorvelSDK.h"
#include "monetization/ads/CorvelSDKBehaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/sdk/ads/AdNetworkStandIn.h"
#include "platform/sdk/ads/AdScreen.h"
#include "tests/app/DrawFixture.h"
#include "tests/support/Recorder.h"
#include "tests/support/ShippedSession.h"

namespace apptest {
namespace {

using engine::sdk::AdScreen;

class AdOverlayDraw : public DrawTest {};

// Texts of the overlay this frame.
bool OverlaySays(const std::string& needle) {
    for (const engine::DrawItem& item :
         app::AdOverlayItems(static_cast<float>(engine::Screen::width()),
                             static_cast<float>(engine::Screen::height())))
        if (item.text.find(needle) != std::string::npos) return true;
    return false;
}

TEST_F(AdOverlayDraw, TheFightStartInterstitialCoversLevelThreeUntilItsCloseButtonIsTapped) {
    testing_support::Journal journal;  // outlives the session, whose end reports to it
    testing_support::ShippedSession session(3, 1, app::AdsMode::Fill);
    ASSERT_TRUE(session.started());
    engine::Engine& e = session.engine();
    window->UpdateScreenSize();
    AdScreen::Current().SetManualClose(true);
    // Past the first interstitial cooldown, with the network's ads loaded.
    ASSERT_TRUE(app::RunUntil(
        e, [] { return app::LevelSceneReady(engine::Engine::Current()); }, 10));
    ASSERT_EQ(Data::Level(), 3);
    ASSERT_TRUE(app::RunUntil(
        e,
        [] {
            return CorvelSDK::Monetization::IsInterstitialAvailable() &&
                   CorvelSDK::Monetization::IsInterstitialCooldownReady();
        },
        60));
    Draw();
    const Pixel levelPixel = At(width / 2, height / 2);

    // What the level's fight start asks for.
    ADSManager* ads = ADSManager::Instance.Get();
    ASSERT_NE(ads, nullptr);
    bool fightBegan = false;
    ads->ShowInterstitialWithCallBacks([&] { fightBegan = true; });
    e.Tick(1.0 / 60);
    const engine::sdk::OnScreenAd* ad = AdScreen::Current().ad();
    ASSERT_NE(ad, nullptr);
    EXPECT_EQ(ad->placement, "startFight");
    EXPECT_EQ(ad->format, engine::sdk::AdFormat::Interstitial);
    EXPECT_TRUE(e.Service<app::AdBreak>().paused());
    EXPECT_TRUE(OverlaySays("ironSource"));
    EXPECT_TRUE(OverlaySays("placement startFight"));
    EXPECT_TRUE(OverlaySays("Ad ends in 5 s"));
    Draw();
    // The overlay's dark backdrop over the whole view, the level gone under it.
    for (const auto& [x, y] : {std::pair{5, 5}, {width - 5, height - 5}, {width / 2, height / 5}})
        EXPECT_LT(At(x, y).brightness(), 150) << x << "," << y;
    EXPECT_NE(At(width / 2, height / 2).brightness(), levelPixel.brightness());
    const engine::Rect close =
        app::AdCloseButton(static_cast<float>(width), static_cast<float>(height));
    const engine::Vector2 button{close.x + close.width / 2, close.y + close.height / 2};
    EXPECT_LT(At(static_cast<int>(button.x), static_cast<int>(button.y)).brightness(), 150)
        << "no close button during the countdown";

    // Game time stands still under the ad and the level runs no frames, as on a phone; a tap
    // before the end does nothing.
    const double gameTime = e.time().time;
    testing_support::AddRecorder(engine::GameObject::Create("watcher"), journal, "watcher", true);
    journal.clear();  // its Awake and OnEnable
    for (int i = 0; i < 120; ++i) e.Tick(1.0 / 60);
    EXPECT_EQ(e.time().time, gameTime);
    EXPECT_TRUE(e.applicationPaused());
    EXPECT_TRUE(journal.empty()) << journal.front();
    EXPECT_TRUE(app::TakeAdPointer(button, true));
    EXPECT_TRUE(app::TakeAdPointer(button, false));
    EXPECT_NE(AdScreen::Current().ad(), nullptr);
    EXPECT_FALSE(fightBegan);

    // Once the countdown ends the close button shows, and it stays until tapped.
    for (int i = 0; i < 4 * 60; ++i) e.Tick(1.0 / 60);
    ASSERT_NE(AdScreen::Current().ad(), nullptr);
    EXPECT_TRUE(OverlaySays("You can close the ad"));
    Draw();
    EXPECT_GT(
        At(static_cast<int>(button.x - close.width / 4), static_cast<int>(button.y)).brightness(),
        600)
        << "the close button is drawn";
    EXPECT_TRUE(app::TakeAdPointer(button, true));
    EXPECT_TRUE(app::TakeAdPointer(button, false));
    ASSERT_EQ(AdScreen::Current().ad(), nullptr);
    EXPECT_FALSE(app::TakeAdPointer(button, true)) << "with the ad gone, taps go to the game";

    // The game goes on and the fight begins.
    ASSERT_TRUE(app::RunUntil(
        e, [&] { return fightBegan; }, 3));
    EXPECT_GT(e.time().time, gameTime);
    EXPECT_FALSE(e.Service<app::AdBreak>().paused());
    EXPECT_NE(std::find(journal.begin(), journal.end(), "watcher.Update"), journal.end());
    ASSERT_TRUE(Corvel::CorvelSDKBehaviour::Instance);
    EXPECT_FALSE(Corvel::CorvelSDKBehaviour::Instance->IsShowingAd());
}

// A rewarded video in the window offers its close button all along: a person who closes it
// before the end is told the reward is lost and is not paid; one who watches to the end sees
// the reward earned and is paid once.
TEST_F(AdOverlayDraw, ARewardedVideoPaysOnlyAPersonWhoWatchesItToTheEnd) {
    const struct {
        double watchSeconds;
        bool paid;
    } cases[] = {{3, false}, {engine::sdk::AdNetworkStandIn::kRewardedSeconds + 0.5, true}};
    for (const auto& c : cases) {
        testing_support::ShippedSession session(2, 1, app::AdsMode::Fill);
        ASSERT_TRUE(session.started());
        engine::Engine& e = session.engine();
        window->UpdateScreenSize();
        AdScreen::Current().SetManualClose(true);
        ASSERT_TRUE(app::RunUntil(
            e, [] { return CorvelSDK::Monetization::IsRewardedVideoAvailable(); }, 10));
        int paid = 0, failed = 0;
        CorvelSDK::Monetization::ShowRewardedVideo(
            "GainDNAReward", [&] { ++paid; }, [&](const CorvelSDK::AdError&) { ++failed; });
        ASSERT_NE(AdScreen::Current().ad(), nullptr);
        EXPECT_TRUE(OverlaySays("Rewarded video"));
        EXPECT_TRUE(OverlaySays("lose the reward"));
        for (int i = 0; i < static_cast<int>(c.watchSeconds * 60); ++i) e.Tick(1.0 / 60);
        EXPECT_EQ(OverlaySays("Reward earned"), c.paid) << c.watchSeconds;
        if (c.paid) Draw();
        const engine::Rect close = app::AdCloseButton(static_cast<float>(engine::Screen::width()),
                                                      static_cast<float>(engine::Screen::height()));
        const engine::Vector2 button{close.x + close.width / 2, close.y + close.height / 2};
        app::TakeAdPointer(button, true);
        app::TakeAdPointer(button, false);
        // A stuck ad would stop game time for good: no waits on it past this point.
        ASSERT_EQ(AdScreen::Current().ad(), nullptr);
        for (int i = 0; i < 60; ++i) e.Tick(1.0 / 60);
        EXPECT_EQ(paid, c.paid ? 1 : 0) << c.watchSeconds;
        EXPECT_EQ(failed, c.paid ? 0 : 1) << c.watchSeconds;
    }
}

}  // namespace
}  // namespace apptest
