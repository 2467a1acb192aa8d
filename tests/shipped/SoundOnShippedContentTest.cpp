// What a player hears through a level of the shipped content: the effects the game asked for,
// in the order the events happened, read from the engine's record of played sounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/Drive.h"
#include "core/Data.h"
#include "core/NextRetry.h"
#include "platform/audio/Audio.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "shop/BodyUIController.h"
#include "support/LevelPlay.h"

using testing_support::FightResult;
using testing_support::LevelPlay;
using testing_support::Placement;
using testing_support::Steer;

namespace {

// Plays levels through the pointer or the debug controls and compares the names in the engine's
// record of played sounds with the expected sequence. That record is shared by the whole process,
// so the fixture empties it before and after each test, and a test clears it again when only its
// next step should count. Most comparisons take the full list, so an extra sound fails them as
// surely as a missing one. The switch test reads the Off marks and the setting instead.
class SoundOnShippedContentTest : public ::testing::Test {
  protected:
    // Runs before the test body builds its LevelPlay, so the level starts from fresh preferences
    // and sounds left by an earlier test are gone.
    SoundOnShippedContentTest() {
        testing_support::FreshInstall();
        engine::Audio::ClearRecord();
    }
    ~SoundOnShippedContentTest() override {
        engine::PlayerPrefs::Close();
        engine::Audio::ClearRecord();
    }

    // Copies the names in playing order, so the list a test holds is unaffected when the record is
    // cleared or grows later.
    static std::vector<std::string> Heard() {
        std::vector<std::string> names;
        for (const auto& p : engine::Audio::played()) names.push_back(p.name);
        return names;
    }
    static std::string Joined(const std::vector<std::string>& names) {
        std::string s;
        for (const auto& n : names) s += n + " ";
        return s;
    }
};

// Each entry gives the part, whether it goes on a middle point (true) or a side point (false), and
// the index of that point.
const Placement kTutorialBuild[] = {
    {"TigerLegs", false, 0}, {"RabbitLegs", false, 1}, {"TigerHead", true, 0}};

TEST_F(SoundOnShippedContentTest, AWonLevelSoundsEachStepInOrder) {
    LevelPlay play(1);
    ASSERT_TRUE(play.ChooseBody(1));
    std::vector<std::string> expected;
    for (const Placement& p : kTutorialBuild) {
        ASSERT_TRUE(play.Craft(p)) << p.asset;
        // Three sounds a part make nine for the build. Choosing the body adds none, as the
        // comparison below starts from the first sound of the level.
        expected.insert(expected.end(), {"Tap", "PickUp", "Snap"});
    }
    EXPECT_EQ(Heard(), expected);

    const FightResult r = play.Fight(Steer::Key);
    ASSERT_TRUE(r.opponentDied) << "the tutorial build lost after " << r.seconds << " s";
    const std::vector<std::string> heard = Heard();
    ASSERT_GT(heard.size(), expected.size());
    // Drops the nine crafting sounds, so index 0 is the first sound after the build.
    std::vector<std::string> fight(heard.begin() + static_cast<long>(expected.size()), heard.end());
    // Fight start, at least one hit, the killing hit and death, then the win: nothing between.
    ASSERT_GE(fight.size(), 4u) << Joined(heard);
    EXPECT_EQ(fight.front(), "FightStart") << Joined(heard);
    EXPECT_EQ(fight[1], "Hit") << Joined(heard);
    // If there is no Death this equals fight.size(), and the next assertion stops the test before
    // it is used as an index.
    const size_t death =
        static_cast<size_t>(std::find(fight.begin(), fight.end(), "Death") - fight.begin());
    ASSERT_LT(death, fight.size()) << Joined(heard);
    EXPECT_EQ(fight[death - 1], "Hit") << Joined(heard);
    // For FightStart Hit Hit Hit Death Win, `death` is 4: indexes 1 to 3 must be Hit, and the tail
    // from 4 must be exactly Death and Win.
    for (size_t i = 1; i < death; ++i) EXPECT_EQ(fight[i], "Hit") << Joined(heard);
    EXPECT_EQ(std::vector<std::string>(fight.begin() + static_cast<long>(death), fight.end()),
              (std::vector<std::string>{"Death", "Win"}))
        << Joined(heard);
}

TEST_F(SoundOnShippedContentTest, ADropOffTheBodyTheTrashAndARefusedPurchaseEachSound) {
    LevelPlay play(2);
    ASSERT_TRUE(play.ChooseBody(0));
    engine::Engine& e = play.engine();
    StoreObject* slot = play.Slot("TigerLegs");
    ASSERT_TRUE(slot && slot->icon);
    ASSERT_TRUE(play.ScrollIntoView(*slot));
    engine::Audio::ClearRecord();

    // Let go far above the body: the part goes back to the bar.
    const engine::Vector2 from = LevelPlay::Centre(slot->icon->gameObject());
    e.input().FeedPointerDown(from);
    e.Step();
    // Ten moves of 130 units, one a frame, end at 1300, the same point where the pointer is
    // released.
    for (int i = 1; i <= 10; ++i) {
        e.input().FeedPointerPosition(from + engine::Vector2{0, 130.0f * static_cast<float>(i)});
        e.Step();
    }
    e.input().FeedPointerUp(from + engine::Vector2{0, 1300});
    e.RunSeconds(0.8);
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Tap", "PickUp", "TakeBack"}));

    // The trash needs an attached part to clear, and the drag above left none. The sounds of this
    // craft are wiped before the trash is tapped.
    ASSERT_TRUE(play.Craft({"TigerLegs", false, 0}));
    engine::Audio::ClearRecord();
    ASSERT_TRUE(play.Tap("Canvas/CraftPanel/TrashButton"));
    EXPECT_EQ(Heard(), std::vector<std::string>{"Trash"});

    BodyUIController* hud = BodyUIController::Instance.Get();
    ASSERT_TRUE(hud);
    // Takes away exactly what can be spent, leaving nothing to pay for the part. The wait comes
    // before the clearing, so sounds made during it do not count.
    hud->ChangeGoldAmount(-BodyUIController::SpendableGold());
    e.RunSeconds(0.6);
    engine::Audio::ClearRecord();
    const engine::Vector2 at = LevelPlay::Centre(slot->icon->gameObject());
    e.input().FeedPointerDown(at);
    e.Step();
    e.input().FeedPointerUp(at);
    e.RunSeconds(0.5);
    // The press is the same as before, but with no gold the part is refused and PickUp never
    // sounds.
    EXPECT_EQ(Heard(), (std::vector<std::string>{"Tap", "Refused"}));
}

TEST_F(SoundOnShippedContentTest, TheSwitchBesideHapticsAndTheOneOnThePausePanelAgree) {
    LevelPlay play(1);
    engine::GameObject* bar = engine::GameObject::Find("Canvas/SoundButton");
    engine::GameObject* haptic = engine::GameObject::Find("Canvas/HapticButton");
    engine::GameObject* paused =
        engine::GameObject::Find("Canvas/PausePanel/Box/Switches/SoundButton");
    ASSERT_TRUE(bar && haptic && paused);
    // Beside the haptics switch: the same row, the next place to its left.
    EXPECT_FLOAT_EQ(bar->transform().position().y, haptic->transform().position().y);
    EXPECT_LT(bar->transform().position().x, haptic->transform().position().x);
    auto offAlpha = [](engine::GameObject* go) {
        return go->transform().Find("Off")->GetComponent<engine::CanvasGroup>()->alpha();
    };
    EXPECT_FLOAT_EQ(offAlpha(bar), 0.0f);
    // Invokes the click handler directly, because the pause panel is not open here and a pointer
    // could not reach its button.
    paused->GetComponent<engine::Button>()->onClick().Invoke();
    play.engine().RunSeconds(0.1);
    EXPECT_FALSE(Data::Sound());
    EXPECT_FLOAT_EQ(offAlpha(bar), 1.0f);
    EXPECT_FLOAT_EQ(offAlpha(paused), 1.0f);
}

TEST_F(SoundOnShippedContentTest, TheWheelTicksAsItTurnsAndSoundsThePrize) {
    LevelPlay play(5);  // a boss level: its win offers the wheel
    // The debug controls supply the Next button, which wins the level without a fight; that is why
    // Win is the first sound in the record.
    ASSERT_TRUE(ShowDebugControls());
    auto* win = engine::GameObject::FindObjectOfType<Next>();
    ASSERT_TRUE(win && app::Tap(play.engine(), *win));
    ASSERT_EQ(app::TakeTheWheelRoad(play.engine(), 5), 0);
    const std::vector<std::string> heard = Heard();
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard.front(), "Win") << Joined(heard);
    const auto ticks = std::count(heard.begin(), heard.end(), "WheelTick");
    EXPECT_GE(ticks, 6) << Joined(heard);  // more than one turn past the slices
    const auto prize = std::find(heard.begin(), heard.end(), "Prize");
    ASSERT_NE(prize, heard.end()) << Joined(heard);
    // Counts only from Prize to the end of the record, so the ticks of the turning wheel before it
    // are left out.
    EXPECT_EQ(std::count(prize, heard.end(), "WheelTick"), 0) << "ticks after the wheel stopped";
}

TEST_F(SoundOnShippedContentTest, ALostLevelSoundsTheLoss) {
    LevelPlay play(2);
    ASSERT_TRUE(ShowDebugControls());
    auto* lose = engine::GameObject::FindObjectOfType<Retry>();
    ASSERT_TRUE(lose && app::Tap(play.engine(), *lose));
    play.engine().RunSeconds(1.0);
    // The whole second after the tap may hold this one sound and no other.
    EXPECT_EQ(Heard(), std::vector<std::string>{"Lose"});
}

TEST_F(SoundOnShippedContentTest, SwitchedOffTheSameStepsAreSilent) {
    // Set after the fixture's fresh install, which would otherwise reset it, and before the level
    // is built.
    Data::SetSound(false);
    LevelPlay play(1);
    ASSERT_TRUE(play.ChooseBody(1));
    ASSERT_TRUE(play.Craft(kTutorialBuild[0]));
    // With sound on, this craft alone would record Tap, PickUp and Snap; switched off, the steps
    // still succeed but nothing enters the record.
    EXPECT_TRUE(engine::Audio::played().empty()) << Joined(Heard());
}

}  // namespace
