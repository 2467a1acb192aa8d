// The progress code on the shipped game: a played save travels whole in a code a person can
// type, and the pause panel's progress section exports, takes a typed code, refuses a typo,
// asks, and starts the imported level afresh.
#include "core/ProgressCode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "app/Bot.h"
#include "core/PausePanel.h"
#include "core/ProgressPanel.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/TextLabel.h"
#include "support/LevelPlay.h"
#include "support/ShippedSession.h"
#include "support/TempPrefs.h"

using engine::GameObject;
using engine::PlayerPrefs;
using engine::PrefEntry;
using testing_support::LevelPlay;

namespace {

using Pairs = std::vector<std::pair<std::string, engine::PrefValue>>;
Pairs Progress() {
    Pairs out;
    for (const PrefEntry& e : PlayerPrefs::Entries())
        if (ProgressCode::IsProgressKey(e.key)) out.emplace_back(e.key, e.value);
    return out;
}

// Keys that belong to one device, and why they stay behind: the shop's slot order and its
// new-item counts follow what this device showed; the analytics and ad services keep their
// own state per install; "BlockAds" only spares the interstitial after a claimed reward.
bool DeviceKey(const std::string& key) {
    for (const char* suffix : {"_UsedCount", "_Sibling"})
        if (key.ends_with(suffix)) return true;
    for (const char* name :
         {"LastSibling", "LastLevelStartIndexReceived", "CorvelFirstSession", "BlockAds"})
        if (key == name) return true;
    return false;
}

TEST(ProgressCodeOnShippedContent, APlayedSaveTravelsWholeInATypableCode) {
    std::string code;
    Pairs played;
    {
        // From a fresh install past the first boss level and its prize wheel.
        testing_support::ShippedSession session(1, 1, app::AdsMode::Fill);
        ASSERT_TRUE(session.started());
        for (int i = 0; i < 7; ++i) app::PlayLevel(session.engine());
        ASSERT_GE(PlayerPrefs::GetInt("Level", 1), 7);
        for (const PrefEntry& e : PlayerPrefs::Entries())
            EXPECT_TRUE(ProgressCode::IsProgressKey(e.key) || DeviceKey(e.key))
                << "\"" << e.key << "\" is neither progress nor this device's: decide which";
        played = Progress();
        EXPECT_TRUE(PlayerPrefs::HasKey("CurrentWheel_Index"));
        EXPECT_EQ(PlayerPrefs::GetInt("HumanHead_Unlocked", 0), 1) << "the wheel's prize";
        code = ProgressCode::Export();
    }
    EXPECT_LT(code.size(), 60u) << code;

    testing_support::TempPrefs other;  // the other device, with a save of its own
    PlayerPrefs::SetInt("Level", 40);
    PlayerPrefs::SetInt("MechaTrexHead_Unlocked", 1);
    PlayerPrefs::Save();
    const ProgressCode::ImportResult r = ProgressCode::Import(code);
    ASSERT_TRUE(r.ok) << r.error;
    other.Reopen();
    EXPECT_EQ(Progress(), played);
}

class ProgressPanelTest : public testing_support::FreshInstallTest {
  protected:
    testing_support::TempPrefs prefs;

    static void Press(engine::Engine& e, engine::KeyCode key) {
        e.input().FeedKey(key, true);
        e.Step();
        e.input().FeedKey(key, false);
        e.Step();
    }
    static void Type(engine::Engine& e, const std::string& text) {
        e.input().FeedText(text);
        e.Step();
    }
    static std::string Line(const char* name) {
        GameObject* go = GameObject::Find(std::string("Canvas/PausePanel/Progress/") + name);
        return go ? go->GetComponent<engine::TextLabel>()->text()
                  : "<no " + std::string(name) + ">";
    }
    static bool Asking() {
        GameObject* go = GameObject::Find("Canvas/PausePanel/Progress/Confirm");
        return go && go->activeSelf();
    }
    static const std::string Base;
};
const std::string ProgressPanelTest::Base = "Canvas/PausePanel/Progress/";

TEST_F(ProgressPanelTest, ExportsThenTakesATypedCodeAsksAndStartsItsLevel) {
    LevelPlay play(2);
    engine::Engine& e = play.engine();
    Press(e, engine::KeyCode::Escape);
    auto* pause = GameObject::FindObjectOfType<PausePanel>();
    ASSERT_TRUE(pause && pause->isOpen());

    ASSERT_TRUE(play.Tap(Base + "ExportButton"));
    std::string shown = ProgressCode::Export();
    std::replace(shown.begin(), shown.end(), '-', ' ');
    EXPECT_EQ(Line("Code"), shown);
    EXPECT_EQ(Line("Message"), ProgressPanel::ExportHint);

    // Another device's save, at level 5 with a special body.
    const std::string theirs = ProgressCode::Encode(
        {{"Level", 5}, {"LevelShow", 5}, {"MechaSharkBody_Unlocked", 1}, {"ColorBlindPalette", 1}});
    std::string typo = theirs;
    typo[3] = typo[3] == 'Q' ? 'R' : 'Q';
    const Pairs mine = Progress();

    EXPECT_FALSE(e.input().textWanted());
    ASSERT_TRUE(play.Tap(Base + "ImportButton"));
    EXPECT_TRUE(e.input().textWanted()) << "a phone would show no keyboard";
    Type(e, typo);
    Press(e, engine::KeyCode::Return);
    EXPECT_EQ(Line("Message"), ProgressCode::TypoMessage);
    EXPECT_FALSE(Asking());

    // Backspace takes the whole typo back; then the code as a person types it.
    for (size_t i = 0; i < typo.size(); ++i) Press(e, engine::KeyCode::Backspace);
    EXPECT_EQ(Line("Code"), "_");
    std::string lower;
    for (const char c : theirs)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    Type(e, lower);
    std::string typed = theirs;
    std::replace(typed.begin(), typed.end(), '-', ' ');
    EXPECT_EQ(Line("Code"), typed + "_");
    Press(e, engine::KeyCode::Return);
    EXPECT_TRUE(Asking());
    EXPECT_EQ(Line("Message"), ProgressPanel::AskText);
    EXPECT_FALSE(e.input().textWanted());

    ASSERT_TRUE(play.Tap(Base + "Confirm/NoButton"));
    EXPECT_FALSE(Asking());
    EXPECT_EQ(Line("Message"), ProgressPanel::KeptText);
    EXPECT_EQ(Progress(), mine) << "NO changed the progress";

    Press(e, engine::KeyCode::Return);
    ASSERT_TRUE(Asking());
    ASSERT_TRUE(play.Tap(Base + "Confirm/YesButton"));
    e.RunSeconds(1.5);
    prefs.Reopen();  // saved, as a restart would find it
    EXPECT_EQ(PlayerPrefs::GetInt("Level", 1), 5);
    EXPECT_EQ(PlayerPrefs::GetInt("MechaSharkBody_Unlocked", 0), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("ColorBlindPalette", 0), 1);

    // The level of the code starts as from a fresh start, unpaused.
    pause = GameObject::FindObjectOfType<PausePanel>();
    ASSERT_NE(pause, nullptr);
    EXPECT_FALSE(pause->isOpen());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    GameObject* label = GameObject::Find("Canvas/LevelLabel");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetComponent<engine::TextLabel>()->text(), "Level 05");
    EXPECT_EQ(GameManager::CurrentPhase, Phases::BodySelecting);
}

}  // namespace
