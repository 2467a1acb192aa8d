// Esc's pause panel on the shipped level canvas, opened by the key through engine input as the
// window feeds it: the game's clock stops, presses below it do nothing, and Esc or its resume
// button give the game back as it was.
#include <gtest/gtest.h>

#include "app/Drive.h"
#include "core/Data.h"
#include "core/PausePanel.h"
#include "platform/ui/CanvasGroup.h"
#include "support/LevelPlay.h"

using engine::GameObject;
using testing_support::FightResult;
using testing_support::LevelPlay;
using testing_support::Placement;
using testing_support::Steer;

namespace {

// Drives the pause panel of a running level through fed keys, pointer presses and taps, then reads
// the panel, the game clock and the fighters. Each test builds a LevelPlay, whose engine all input
// goes to, and opens the panel with a full Esc press. The checks made while paused compare against
// values captured after the pause took hold. Every test then leaves the pause again, by Esc or by
// the resume button, and checks that play is possible or the clock scale is back at 1.
class PausePanelTest : public testing_support::FreshInstallTest {
  protected:
    // One press takes two frames, key down in the first and key up in the second, so the next call
    // counts as a new press. Anything read after it is therefore read two steps later.
    static void PressEsc(engine::Engine& e) {
        e.input().FeedKey(engine::KeyCode::Escape, true);
        e.Step();
        e.input().FeedKey(engine::KeyCode::Escape, false);
        e.Step();
    }
    static PausePanel* Panel() { return GameObject::FindObjectOfType<PausePanel>(); }
    // Shown and Hidden are not opposites: a half-faded panel, or one without a CanvasGroup, is
    // neither, so a test has to ask for the state it expects.
    static bool Shown(const PausePanel& panel) {
        const auto* g = panel.GetComponent<engine::CanvasGroup>();
        return g && g->alpha() >= 1 && g->blocksRaycasts() && g->interactable();
    }
    static bool Hidden(const PausePanel& panel) {
        const auto* g = panel.GetComponent<engine::CanvasGroup>();
        return g && g->alpha() <= 0 && !g->blocksRaycasts();
    }
};

TEST_F(PausePanelTest, EscPausesTheBodyChoiceAndPressesBelowDoNothing) {
    LevelPlay play(2);
    engine::Engine& e = play.engine();
    PausePanel* panel = Panel();
    ASSERT_NE(panel, nullptr) << "the level canvas has no pause panel";
    EXPECT_TRUE(Hidden(*panel));

    PressEsc(e);
    ASSERT_TRUE(panel->isOpen());
    EXPECT_TRUE(Shown(*panel));
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    // Read after the pause took hold. With the scale at 0 a step adds nothing, so the comparison
    // below can be exact.
    const double before = engine::Time::timeAsDouble();
    for (int i = 0; i < 30; ++i) e.Step();
    EXPECT_EQ(engine::Time::timeAsDouble(), before) << "the game's clock runs while paused";

    // NEXT of the body choice lies under the panel: a tap there stays on the panel.
    GameObject* next = GameObject::Find("Canvas/BodySelectPanel/NextButton");
    ASSERT_NE(next, nullptr);
    const engine::Vector2 at = LevelPlay::Centre(*next);
    e.input().FeedPointerDown(at);
    e.Step();
    // Checked while the pointer is still down; after the release the button would read as up
    // whether or not the panel had caught the press.
    EXPECT_FALSE(engine::Input::GetMouseButton(0)) << "the game reads a press under the panel";
    e.input().FeedPointerUp(at);
    for (int i = 0; i < 30; ++i) e.Step();
    EXPECT_NE(GameManager::CurrentPhase, Phases::Crafting);

    // Esc again: the clock runs and the same tap chooses the body.
    PressEsc(e);
    EXPECT_FALSE(panel->isOpen());
    EXPECT_TRUE(Hidden(*panel));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // Only the two steps of PressEsc have run since the clock was last compared, so at least one
    // of them already moved it.
    EXPECT_GT(engine::Time::timeAsDouble(), before);
    ASSERT_TRUE(play.ChooseBody(0));
}

TEST_F(PausePanelTest, ResumeButtonAndTheHapticsSwitchWorkOnThePanel) {
    LevelPlay play(2);
    engine::Engine& e = play.engine();
    PausePanel* panel = Panel();
    ASSERT_NE(panel, nullptr);
    PressEsc(e);
    ASSERT_TRUE(panel->isOpen());

    // The panel's haptics switch flips the setting, and the corner switch shows it too.
    const bool haptic = Data::Haptic();
    ASSERT_TRUE(play.Tap("Canvas/PausePanel/Box/Switches/HapticButton"));
    EXPECT_EQ(Data::Haptic(), !haptic);
    for (const char* off :
         {"Canvas/PausePanel/Box/Switches/HapticButton/Off", "Canvas/HapticButton/Off"}) {
        GameObject* shown = GameObject::Find(off);
        ASSERT_NE(shown, nullptr) << off;
        // `haptic` holds the value before the tap: if it was on, the setting is now off and both
        // Off marks must be at alpha 1.
        EXPECT_EQ(shown->GetComponent<engine::CanvasGroup>()->alpha(), haptic ? 1.0f : 0.0f) << off;
    }
    EXPECT_TRUE(panel->isOpen()) << "a switch does not close the panel";

    ASSERT_TRUE(play.Tap("Canvas/PausePanel/Box/ResumeButton"));
    EXPECT_FALSE(panel->isOpen());
    EXPECT_TRUE(Hidden(*panel));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(PausePanelTest, AFightStandsStillWhilePausedAndGoesOnAfter) {
    LevelPlay play(1);
    ASSERT_TRUE(play.ChooseBody(1));
    for (const Placement& p : {Placement{"TigerLegs", false, 0}, Placement{"RabbitLegs", false, 1},
                               Placement{"TigerHead", true, 0}})
        ASSERT_TRUE(play.Craft(p)) << p.asset;
    engine::Engine& e = play.engine();
    int frame = 0;
    bool checked = false;
    const FightResult r = play.Fight(Steer::Key, 60, [&] {
        // The counter passes 60 once, so the pause is tried in a single call; the later calls
        // return here and let the fight run.
        if (++frame != 60) return;
        WarController* war = WarController::Instance.Get();
        AiController* player = war ? war->CurrentPlayerAnimal.Get() : nullptr;
        AiController* opponent = war ? war->CurrentAIAnimal.Get() : nullptr;
        // A fatal assertion in a lambda leaves only the lambda. `checked` then stays false and the
        // test fails after the fight too.
        ASSERT_TRUE(player && opponent);
        PressEsc(e);
        const engine::Vector3 p = player->transform().position();
        const engine::Vector3 o = opponent->transform().position();
        const float health = player->health + opponent->health;
        for (int i = 0; i < 90; ++i) e.Step();  // steering held all along
        EXPECT_EQ(player->transform().position(), p);
        EXPECT_EQ(opponent->transform().position(), o);
        EXPECT_EQ(player->health + opponent->health, health);
        // The pause has to end inside the callback, or the fight would stay frozen and neither
        // side could die.
        PressEsc(e);
        checked = true;
    });
    EXPECT_TRUE(checked) << "the fight ended before it could be paused";
    EXPECT_TRUE(r.playerDied || r.opponentDied) << "the fight did not go on after the pause";
}

}  // namespace
