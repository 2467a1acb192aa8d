// Whole levels from the shipped content, played headless through the pointer and the keyboard:
// pick a body, drag parts from the shop bar onto it, press fight, steer towards the opponent.
#include <gtest/gtest.h>

#include <iostream>
#include <string>
#include <vector>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/TextLabel.h"
#include "support/LevelPlay.h"

using engine::GameObject;
using testing_support::FightResult;
using testing_support::LevelPlay;
using testing_support::Placement;
using testing_support::Steer;

namespace {

// Each test makes its own engines: a fresh one per played level.
class LevelPlayTest : public ::testing::Test {
  protected:
    LevelPlayTest() { Fresh(); }
    ~LevelPlayTest() override { engine::PlayerPrefs::Close(); }
    static void Fresh() { testing_support::FreshInstall(); }
};

// The level-1 tutorial takes exactly these: legs on right points 0 and 1, a head on middle 0.
const std::vector<Placement> kStrongLevelOne = {
    {"TigerLegs", false, 0}, {"RabbitLegs", false, 1}, {"TigerHead", true, 0}};

// The first six parts, as many as the budget and the points take.
const std::vector<Placement> kStrongLevelFive = {{"TigerLegs", false, 0},
                                                 {"RabbitLegs", false, 1},
                                                 {"TigerHead", true, 0},
                                                 {"TigerTail", true, 1}};

struct Outcome {
    const char* name;
    int level;
    std::vector<Placement> build;
    Steer steer;
    bool win;
};

TEST_F(LevelPlayTest, BuildsAgainstOpponents) {
    const Outcome cases[] = {
        {"strong build, first opponent", 1, kStrongLevelOne, Steer::Drag, true},
        {"one head, first boss", 5, {{"TigerHead", true, 0}}, Steer::Key, false},
        {"strong build, first boss", 5, kStrongLevelFive, Steer::Key, true},
    };
    for (const Outcome& c : cases) {
        Fresh();
        LevelPlay play(c.level);
        ASSERT_TRUE(play.ChooseBody(1));
        for (const Placement& p : c.build) ASSERT_TRUE(play.Craft(p)) << p.asset;
        const FightResult r = play.Fight(c.steer);
        EXPECT_EQ(r.opponentDied, c.win) << "after " << r.seconds << " s";
        EXPECT_EQ(r.playerDied, !c.win) << "after " << r.seconds << " s";
        // The dead fighter slides away from the winner, whichever side it was.
        EXPECT_GT(r.gapAfterSlide, r.gapAtDeath + 1);
        EXPECT_TRUE(GameManager::Instance && GameManager::Instance->gameEndedForTests());
        // A won ordinary level moves on at once; a won boss level waits for the wheel.
        if (c.level == 1) {
            EXPECT_EQ(Data::Level(), 2);
        }
        if (!c.win) {
            EXPECT_EQ(Data::Level(), c.level);
        }
        std::cout << c.name << ": " << (r.opponentDied ? "won" : "lost") << " in " << r.seconds
                  << " s\n";
    }
}

TEST_F(LevelPlayTest, TheSameSeedPlaysTheSameFightFrameForFrame) {
    std::vector<FightResult> runs;
    for (int run = 0; run < 2; ++run) {
        Fresh();
        LevelPlay play(1, 42);
        ASSERT_TRUE(play.ChooseBody(1));
        for (const Placement& p : kStrongLevelOne) ASSERT_TRUE(play.Craft(p)) << p.asset;
        runs.push_back(play.Fight(Steer::Drag));
    }
    ASSERT_FALSE(runs[0].frames.empty());
    ASSERT_EQ(runs[0].frames.size(), runs[1].frames.size());
    for (size_t i = 0; i < runs[0].frames.size(); ++i)
        ASSERT_TRUE(runs[0].frames[i] == runs[1].frames[i]) << "frame " << i;
}

// A won boss level through the wheel: the offer, a spin, the won prize presented over the wheel,
// and no thanks moving on to the next level.
TEST_F(LevelPlayTest, AWonBossLevelPresentsTheWheelsPrize) {
    LevelPlay play(5);
    ASSERT_TRUE(play.ChooseBody(1));
    for (const Placement& p : kStrongLevelFive) ASSERT_TRUE(play.Craft(p)) << p.asset;
    ASSERT_TRUE(play.Fight(Steer::Key).opponentDied);
    ASSERT_TRUE(play.Tap("Canvas/WheelAvailablePanel"));
    play.engine().RunSeconds(1.0);
    ASSERT_TRUE(play.Tap("Canvas/WheelPanel/SpinButton"));
    play.engine().RunSeconds(10.0);  // the spin and the presentation

    GameObject* render = GameObject::Find("Canvas/WheelPanel/EndStatue/Render");
    ASSERT_TRUE(render);
    engine::Transform* first = render->transform().Find("Prize0");
    engine::Transform* second = render->transform().Find("Prize1");
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(first->gameObject().activeSelf());
    EXPECT_FALSE(second->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(render->GetComponent<engine::CanvasGroup>()->alpha(), 1);
    GameObject* name = GameObject::Find("Canvas/WheelPanel/EndStatue/Name");
    ASSERT_TRUE(name);
    EXPECT_EQ(name->GetComponent<engine::TextLabel>()->text(), "Human Head");

    ASSERT_TRUE(play.Tap("Canvas/WheelPanel/NoThanksButton"));
    play.engine().RunSeconds(1.0);
    EXPECT_EQ(Data::Level(), 6);
}

}  // namespace
