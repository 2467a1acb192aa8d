/*
 * A prize wheel panel is built in code and spun on the engine's clock, then checked for where it
 * stops, which prize it reports and what it stores in PlayerPrefs. Build picks the prize set from
 * the stored counter, so a test that needs a certain set writes CurrentWheel_Index first. After
 * that come the spin and then the claim or decline handlers, in that order. The last test leaves
 * the panel out and calls the ad facade alone.
 */
#include <cmath>

#include "monetization/CorvelSDK.h"
#include "platform/log/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/random/Random.h"
#include "rewards/FortuneWheelUI.h"
#include "rewards/PickerWheel.h"
#include "tests/core/GameFixture.h"
#include "tests/support/ScriptedAds.h"

namespace {

using engine::GameObject;
using engine::PlayerPrefs;

class WheelTest : public GameFixture {
  protected:
    // A wheel panel over `sets` prize sets of five; built inactive and woken by Open.
    void Build(int sets) {
        panel = GameObject::Create("WheelPanel");
        // The components must not wake before the prize sets and buttons below are wired;
        // switching the panel on at the end wakes them.
        panel->SetActive(false);
        panel->AddComponent<engine::CanvasGroup>();
        ui = panel->AddComponent<FortuneWheelUI>();
        auto* wheelGo = GameObject::Create("PickerWheel", &panel->transform());
        wheel = wheelGo->AddComponent<PickerWheel>();
        wheel->wheelCircle = &GameObject::Create("Wheel", &wheelGo->transform())->transform();
        for (int n = 0; n < sets; ++n) {
            WheelPrizeSet set;
            for (int j = 0; j < 5; ++j) {
                auto* prize = GameObject::Create("Prize", &wheel->wheelCircle->transform());
                auto* holder = prize->AddComponent<WheelPieceDataHolder>();
                // Item numbers run on across sets, so no two prizes share one: set 2 holds 10 to
                // 14, and 10 is its winner.
                holder->ItemType = static_cast<SpecialItems>(n * 5 + j);
                if (j == 0)
                    set.winner = holder;
                else
                    set.others.emplace_back(holder);
            }
            wheel->prizeSets.push_back(set);
        }
        for (const char* name : {"Spin", "Claim", "CantClaim", "NoThanks"}) {
            auto* b = GameObject::Create(name, &panel->transform())->AddComponent<engine::Button>();
            // Turning the name into a std::string makes == compare the text; two char pointers
            // would compare addresses.
            if (std::string(name) == "Spin") ui->spinButton = b;
            if (std::string(name) == "Claim") ui->claimButton = b;
            if (std::string(name) == "CantClaim") ui->cantClaimButton = b;
            if (std::string(name) == "NoThanks") ui->noThanksButton = b;
        }
        ui->_pickerWheel = wheel;
        panel->SetActive(true);
        engine.Step();
    }
    void SpinToTheEnd() {
        ui->Spin();
        // Callers check the result straight afterwards, so this time has to stay longer than the
        // whole spin.
        engine.RunSeconds(8.5);
    }

    GameObject* panel = nullptr;
    FortuneWheelUI* ui = nullptr;
    PickerWheel* wheel = nullptr;
};

TEST_F(WheelTest, WinnerSitsInTheFirstFourSlicesAndTheWheelStopsOnIt) {
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        // The winner's slice is already fixed when Build returns, so the seed has to be set before
        // it.
        engine::Random::InitState(seed);
        // Each finished spin raises the counter, so without this reset the second seed would no
        // longer play set 0.
        PlayerPrefs::SetInt("CurrentWheel_Index", 0);
        Build(3);
        ASSERT_EQ(wheel->pieces.size(), 5u);
        EXPECT_GE(wheel->winnerIndex, 0);
        EXPECT_LE(wheel->winnerIndex, 3);
        const WheelPiece& w = wheel->pieces[wheel->winnerIndex];
        EXPECT_EQ(w.dataHolder.Get(), wheel->prizeSets[0].winner.Get());
        SpinToTheEnd();
        EXPECT_EQ(PlayerPrefs::GetInt("CurrentWheel_Index", 0), 1);
        const float z = wheel->wheelCircle->localEulerAngles().z;
        // Five slices of 72 degrees each: a winner at index 2 should stop at 144.
        const float expected = 72.0f * static_cast<float>(wheel->winnerIndex);
        // Brings the difference back across the 0/360 seam. With z at 359.98 and 0 expected,
        // 539.98 wraps to 179.98 and the gap is -0.02 instead of almost a full turn.
        const float gap = std::fmod(std::fabs(z - expected) + 180.0f, 360.0f) - 180.0f;
        EXPECT_NEAR(gap, 0, 0.05f) << seed;
        EXPECT_EQ(ui->results.dataHolder.Get(), wheel->prizeSets[0].winner.Get());
        // Removes this wheel at once, so the next seed starts without it in the scene.
        engine::Object::DestroyImmediate(panel);
    }
}

// 36 is exactly half of 72 and goes to 0, where std::round on the quotient would give a full
// slice; 37 is past the half and gives 72.
TEST_F(WheelTest, OffsetsRoundToWholeSlicesTowardsZeroAtTheHalf) {
    EXPECT_FLOAT_EQ(PickerWheel::RoundToStep(27, 72), 0);
    EXPECT_FLOAT_EQ(PickerWheel::RoundToStep(-27, 72), 0);
    EXPECT_FLOAT_EQ(PickerWheel::RoundToStep(36, 72), 0);
    EXPECT_FLOAT_EQ(PickerWheel::RoundToStep(-36, 72), 0);
    EXPECT_FLOAT_EQ(PickerWheel::RoundToStep(37, 72), 72);
}

TEST_F(WheelTest, CounterPastTheLastSetBecomesMinusOneAndShowsSetZero) {
    // Three sets have indices 0 to 2, so 3 is the first value past the end.
    PlayerPrefs::SetInt("CurrentWheel_Index", 3);
    Build(3);
    // The stored counter and the index in use differ here: -1 is saved while set 0 is shown.
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentWheel_Index", 0), -1);
    EXPECT_EQ(wheel->prizeSetIndex, 0);
    for (int n = 1; n < 3; ++n) EXPECT_FALSE(wheel->prizeSets[n].winner->gameObject().activeSelf());
}

TEST_F(WheelTest, DecliningForfeitsThePrizeButAdvancesTheCounter) {
    PlayerPrefs::SetInt("CurrentWheel_Index", 1);
    Build(3);
    // Both flags start at the opposite of what is expected, so the callback has to run and pass
    // false for the checks to hold.
    bool ended = false, reward = true;
    ui->_action = [&](bool r) {
        ended = true;
        reward = r;
    };
    SpinToTheEnd();
    ui->Spin();  // a second tap is ignored
    // Counted once, from 1 to 2, and already before the player declines.
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentWheel_Index", 0), 2);
    EXPECT_TRUE(ui->cantClaimButton->gameObject().activeSelf());  // no SDK object: no video
    EXPECT_FALSE(ui->claimButton->gameObject().activeSelf());
    ui->NoThanksButtonClicked();
    engine.RunSeconds(0.5);
    EXPECT_TRUE(ended);
    EXPECT_FALSE(reward);
    const std::string key = std::string(EnumName(ui->results.dataHolder->ItemType)) + "_Unlocked";
    EXPECT_EQ(PlayerPrefs::GetInt(key, 0), 0);
}

TEST_F(WheelTest, ClaimWatchesTheVideoAndGrantsThePrize) {
    testing_support::ScriptedAds ads;
    // With the SDK started, the end of the spin offers the claim button, where the test above gets
    // the "can't claim" one.
    ads.StartSdk(engine);
    Build(3);
    SpinToTheEnd();
    EXPECT_TRUE(ui->claimButton->gameObject().activeSelf());
    ads.SetOutcome(testing_support::AdOutcome::Skip);
    engine::LogCapture logs;
    ui->RewadedButton();
    engine.RunFrames(2);
    EXPECT_TRUE(logs.Contains("Failed to complete rewarded video!"));
    // A skipped video grants nothing but leaves the button usable, so the player can try again.
    EXPECT_TRUE(ui->claimButton->interactable());
    ads.SetOutcome(testing_support::AdOutcome::Reward);
    engine.RunSeconds(0.5);  // the closed video's reload
    ui->RewadedButton();
    engine.RunFrames(2);
    EXPECT_EQ(ads.ironSource->placements.back(), "Chark");
    // After a rewarded video the button is locked against a second claim.
    EXPECT_FALSE(ui->claimButton->interactable());
    ui->GetResults();
    const std::string item(EnumName(wheel->prizeSets[0].winner->ItemType));
    EXPECT_EQ(PlayerPrefs::GetInt(item + "_Unlocked", 0), 1);
    EXPECT_TRUE(logs.Contains("*-*-*-*-*-*-*" + item));
}

TEST(RewardedFacade, WithoutTheSdkObjectNothingIsAvailableAndNothingCallsBack) {
    engine::Engine e;
    EXPECT_FALSE(CorvelSDK::Monetization::IsRewardedVideoAvailable());
    // Success and failure callbacks share this counter, so zero rules out both.
    int calls = 0;
    CorvelSDK::Monetization::ShowRewardedVideo(
        "Chark", [&] { ++calls; }, [&](const CorvelSDK::AdError&) { ++calls; });
    EXPECT_EQ(calls, 0);
}

}  // namespace
