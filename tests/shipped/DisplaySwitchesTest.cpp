// The pause panel's display switches on the shipped level canvas: each flips its setting, shows
// it, and the setting is saved at once, so it holds after a restart.
#include <gtest/gtest.h>

#include <functional>

#include "core/LowPower.h"
#include "core/Palette.h"
#include "core/PausePanel.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/CanvasGroup.h"
#include "support/LevelPlay.h"
#include "support/TempPrefs.h"

using engine::GameObject;
using testing_support::LevelPlay;

namespace {

// One row per switch. The button's object name is the last part of its path under Switches, the
// key is where PlayerPrefs stores it, and the getter reads the live setting, so stored and live
// values are checked apart.
struct SwitchCase {
    const char* button;
    const char* key;
    std::function<bool()> on;
};

class DisplaySwitchesTest : public testing_support::FreshInstallTest,
                            public ::testing::WithParamInterface<SwitchCase> {
  protected:
    testing_support::TempPrefs prefs;
};

TEST_P(DisplaySwitchesTest, ThePausePanelSwitchFlipsShowsAndSavesTheSetting) {
    const SwitchCase& c = GetParam();
    LevelPlay play(2);
    engine::Engine& e = play.engine();
    auto* panel = GameObject::FindObjectOfType<PausePanel>();
    ASSERT_NE(panel, nullptr);
    // The key is down for one step and up for the next, so the panel gets a single press and is
    // open before any switch is tapped.
    e.input().FeedKey(engine::KeyCode::Escape, true);
    e.Step();
    e.input().FeedKey(engine::KeyCode::Escape, false);
    e.Step();
    ASSERT_TRUE(panel->isOpen());

    const std::string path = std::string("Canvas/PausePanel/Box/Switches/") + c.button;
    // A child that is not found gives -1, which matches neither expected alpha, so the comparison
    // fails instead of following a null. A child that is found must carry a CanvasGroup.
    auto alphaOf = [&](const char* child) {
        GameObject* go = GameObject::Find(path + "/" + child);
        return go ? go->GetComponent<engine::CanvasGroup>()->alpha() : -1.0f;
    };
    ASSERT_FALSE(c.on()) << "a fresh install starts with it off";
    EXPECT_EQ(alphaOf("Off"), 1.0f);
    // The first tap has to store 1 and the second 0, so both directions are covered and the
    // setting ends off again.
    for (const bool expected : {true, false}) {
        ASSERT_TRUE(play.Tap(path));
        EXPECT_EQ(c.on(), expected);
        EXPECT_EQ(alphaOf("On"), expected ? 1.0f : 0.0f);
        EXPECT_EQ(alphaOf("Off"), expected ? 0.0f : 1.0f);
        prefs.Reopen();  // as a restart would, dropping whatever was not saved
        // The default of -1 differs from both stored values. With a default of 0, a missing key
        // would pass in the off round.
        EXPECT_EQ(engine::PlayerPrefs::GetInt(c.key, -1), expected ? 1 : 0) << "not saved";
    }
    EXPECT_TRUE(panel->isOpen());
}

INSTANTIATE_TEST_SUITE_P(Shipped, DisplaySwitchesTest,
                         ::testing::Values(SwitchCase{"PaletteButton", "ColorBlindPalette",
                                                      &Palette::ColorBlind},
                                           SwitchCase{"LowPowerButton", "LowPower", &LowPower::On}),
                         [](const auto& param) { return std::string(param.param.button); });

TEST(LowPowerDefault, FollowsTheDeviceUntilThePlayerChooses) {
    testing_support::FreshInstall();
    testing_support::TempPrefs prefs;
    LowPower::SetDeviceSaving(true);
    EXPECT_TRUE(LowPower::On()) << "a device saving battery starts in low power";
    LowPower::Set(false);
    EXPECT_FALSE(LowPower::On()) << "the player's choice outranks the device";
    LowPower::SetDeviceSaving(false);
    // With the choice deleted the device decides again, and it stopped saving one line earlier, so
    // the answer is off.
    engine::PlayerPrefs::DeleteKey("LowPower");
    EXPECT_FALSE(LowPower::On());
}

}  // namespace
