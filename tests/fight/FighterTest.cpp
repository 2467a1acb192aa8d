/*
 * Follows a fighter from loading to walking: its health and leg flags come from its parts, its
 * direction from the keys, and its steps are limited by the lane and the distance to the other
 * fighter. Every test starts with the pair made by the fixture. Most then call StartBoth, put the
 * fighters where the case needs them and let frames run. Positions are read after StartBoth,
 * because setup itself moves the fighters.
 */
#include <cmath>

#include "fight/CameraController.h"
#include "fight/PlayerObjectFollower.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/input/Input.h"
#include "tests/fight/FightFixture.h"

namespace {

using engine::GameObject;
using engine::KeyCode;

class FighterTest : public FightFixture {
  protected:
    FighterTest() { MakePair(); }
};

TEST_F(FighterTest, PlayerHealthIsTwiceThePartsAndSetupStartsTheFight) {
    StartBoth({Record(PartType::Leg, 5), Record(PartType::Head, 7)});
    EXPECT_FLOAT_EQ(player->totalHealth, 24);
    EXPECT_FLOAT_EQ(player->health, 24);
    EXPECT_EQ(GameManager::CurrentPhase, Phases::Fighting);
    ASSERT_TRUE(player->_healthBar);
    EXPECT_EQ(player->_healthBar->textAmount->text(), "24");
    // The fighter was created at y 0, so the height of 0.9 comes from the setup.
    EXPECT_FLOAT_EQ(player->transform().localPosition().y, 0.9f);
    ASSERT_TRUE(player->barTarget);
    EXPECT_NE(player->barTarget->GetComponent<PlayerObjectFollower>(), nullptr);
}

// On level 1 a small sum is raised, 3 to 5, while 7 stays as it is; on the later levels in the
// table the sum is doubled, 3 to 6 and 7 to 14. An override other than 0 replaces all of this,
// even when it is lower: parts of 30 with an override of 2 give 2.
TEST_F(FighterTest, OpponentHealthFromPartsByLevelAndOverride) {
    struct Case {
        float parts;
        int level;
        float overrideHealth;
        float expected;
    } cases[] = {{3, 1, 0, 5},   {3, 2, 0, 6},   {7, 1, 0, 7}, {7, 3, 0, 14},
                 {3, 1, 50, 50}, {3, 4, 50, 50}, {30, 2, 2, 2}};
    for (const Case& c : cases) {
        // The level is set before LoadDatas, because the health is worked out from it there.
        Data::SetLevel(c.level);
        AiController* o = Fighter(false, 3);
        // The sum is split over two pieces, so a fighter that counted only one of them would fail.
        Piece(*o, Record(PartType::Head, c.parts - 1));
        Piece(*o, Record(PartType::Leg, 1));
        o->OverrideHealth = c.overrideHealth;
        o->LoadDatas();
        EXPECT_FLOAT_EQ(o->totalHealth, c.expected) << c.parts << " on level " << c.level;
        EXPECT_FLOAT_EQ(o->health, c.expected);
        EXPECT_EQ(o->_datas.size(), 2u);
    }
}

TEST_F(FighterTest, OpponentGetsDetectorsOnEveryColliderAndTheBossBar) {
    opponent->isBoss = true;
    Piece(*opponent, Record(PartType::Head, 1));
    opponent->gameObject().AddComponent<engine::SphereCollider>();
    opponent->LoadDatas();
    // One detector for the piece's box and one for the sphere on the fighter's own object, so the
    // root is covered as well as its children.
    EXPECT_EQ(opponent->GetComponentsInChildren<ContactDetector>().size(), 2u);
    ASSERT_TRUE(opponent->_healthBar);
    EXPECT_EQ(opponent->_healthBar->name(), "BossBar");
    EXPECT_EQ(opponent->_healthBar->target.Get(), opponent->transform().Find("Ofset"));
    EXPECT_EQ(war->GetHealthBarPrefab(5), war->playerHealthBar.Get());
}

// A leg counts when it is marked as looking down, whatever its angle, or when its x rotation lies
// near zero on either side. The upper limit is exclusive: 300 fails and 300.5 passes. On the other
// side 45 passes and 61 fails.
TEST_F(FighterTest, LegRuleRaisesHasLegsOnlyForDownwardLegs) {
    struct Case {
        bool lookingDown;
        float lookX;
        bool expected;
    } cases[] = {{false, 300, false},
                 {false, 300.5f, true},
                 {false, 45, true},
                 {false, 61, false},
                 {true, 200, true}};
    for (const Case& c : cases) {
        AiController* p = Fighter(true, 0);
        // Cleared first, so a true result can only come from the rule.
        p->hasLegs = false;
        PartDataHolder* leg = Piece(*p, Record(PartType::Leg, 1));
        leg->lookingDown = c.lookingDown;
        leg->LookRotation = {c.lookX, 0, 0};
        p->Create({}, nullptr);
        EXPECT_EQ(p->hasLegs, c.expected) << c.lookX;
    }
}

TEST_F(FighterTest, ReleasedStickDecaysToZeroAndAPushEndsTheDecay) {
    StartBoth();
    engine.input().FeedKey(KeyCode::D, true);
    engine.Step();
    EXPECT_FLOAT_EQ(player->GetDir(), 1);
    // The key gives a full push of 1, so the remembered direction is overwritten to let the decay
    // start from a partial one.
    player->_lastDir = 0.6f;  // as if the stick had been held at 0.6
    engine.input().FeedKey(KeyCode::D, false);
    engine.Step();
    EXPECT_GT(player->GetDir(), 0);
    // The decay is gradual: after about 0.4 s the direction is still between 0.2 and 0.45, and
    // another 0.45 s later it is exactly zero.
    Run(0.4);
    const float half = player->GetDir();
    EXPECT_GT(half, 0.2f);
    EXPECT_LT(half, 0.45f);
    Run(0.45);
    EXPECT_FLOAT_EQ(player->GetDir(), 0);

    player->_lastDir = 0.6f;
    // GetDir is more than a getter: with this flag set and no push, calling it begins the decay.
    player->_dodecreasedir = true;
    EXPECT_NEAR(player->GetDir(), 0.6f, 0.02f);  // starts the decay
    engine.input().FeedKey(KeyCode::A, true);
    engine.Step();
    EXPECT_FLOAT_EQ(player->GetDir(), -1);
    // With the flag set after the push, the next release can start a decay of its own.
    EXPECT_TRUE(player->_dodecreasedir);
}

TEST_F(FighterTest, LaneLimitsStopOnlyTheOutwardStep) {
    lane->MinimumMaximumZValues = {-8, 8};
    // Already 0.1 past the upper limit of 8. The limits are named after Z, but here they act on
    // the fighter's x position.
    player->transform().SetPosition({8.1f, 0, 0});
    StartBoth();
    const float x0 = player->transform().position().x;
    engine.input().FeedKey(KeyCode::D, true);
    Run(0.2);
    EXPECT_FLOAT_EQ(player->transform().position().x, x0);
    engine.input().FeedKey(KeyCode::D, false);
    engine.input().FeedKey(KeyCode::A, true);
    // Clears what is left of the push to the right, so that only the new key moves the fighter.
    player->_lastDir = 0;
    Run(0.2);
    EXPECT_LT(player->transform().position().x, x0 - 0.3f);
}

// The step is -right taken in the fighter's own axes. The player's fighter is turned a quarter
// about the vertical, so -right itself lies across the lane; StepDirection, which the bot
// steers by, is where the stick really moves it.
TEST_F(FighterTest, StepDirectionIsWhereTheStickMovesTheFighter) {
    // Limits far outside the walk, so the lane cannot cut the step short.
    lane->MinimumMaximumZValues = {-20, 20};
    StartBoth();
    Run(0.1);
    const engine::Vector3 dir = player->StepDirection();
    const engine::Vector3 p0 = player->transform().position();
    engine.input().FeedKey(KeyCode::D, true);
    Run(0.2);
    const engine::Vector3 moved = player->transform().position() - p0;
    // A direction can only be taken from a real displacement, so the test stops here if the
    // fighter hardly moved.
    ASSERT_GT(moved.magnitude(), 0.1f);
    // A dot product above 0.99 means the two directions are within about 8 degrees; below 0.01 in
    // size they are practically at right angles.
    EXPECT_GT(engine::Vector3::Dot(moved.normalized(), dir), 0.99f);
    EXPECT_LT(std::fabs(engine::Vector3::Dot(moved.normalized(), -player->transform().right())),
              0.01f);
}

TEST_F(FighterTest, CloseCameraUpToSquaredDistanceSeven) {
    auto* cam = GameObject::Create("Director")->AddComponent<CameraController>();
    cam->FightCloseCamera = GameObject::Create("Close")->AddComponent<engine::VirtualCamera>();
    cam->FightAwayCamera = GameObject::Create("Away")->AddComponent<engine::VirtualCamera>();
    opponent->hasLegs = false;
    StartBoth();
    opponent->transform().SetPosition({3, 0.9f, 0});
    // Just inside and just outside the limit: 2.645 squared is about 6.99, and 2.696 squared is
    // about 7.27.
    for (float gap : {std::sqrt(7.0f) - 0.001f, std::sqrt(7.0f) + 0.05f}) {
        player->transform().SetPosition({opponent->transform().position().x - gap, 0.9f, 0});
        player->blockTimer = 0;
        engine.Step();
        const bool close = gap * gap <= 7.0f + 1e-3f;
        EXPECT_EQ(cam->FightCloseCamera->gameObject().activeSelf(), close) << gap;
        EXPECT_EQ(cam->FightAwayCamera->gameObject().activeSelf(), !close) << gap;
    }
}

TEST_F(FighterTest, FightersWithoutLegsOrWingsNeverStepButStillMeasure) {
    opponent->hasLegs = false;
    StartBoth();
    const float x0 = opponent->transform().position().x;
    Run(0.5);
    EXPECT_FLOAT_EQ(opponent->transform().position().x, x0);
    // Moved by hand, because a fighter that cannot step must still derive its speed from the
    // change of position.
    opponent->transform().SetPosition({x0 - 0.01f, 0, 0});
    engine.Step();
    EXPECT_GT(opponent->speed, 0);
}

TEST_F(FighterTest, OpponentWalksTowardsThePlayerAndStopsWhenClose) {
    StartBoth();
    const float x0 = opponent->transform().position().x;
    Run(1.0);
    // One second at a move speed of -1.5 takes it 1.5 m towards the player.
    EXPECT_NEAR(opponent->transform().position().x, x0 - 1.5f, 0.05f);
    // A gap of 1.2 m at equal height is close enough for the opponent to stand still.
    opponent->transform().SetPosition({player->transform().position().x + 1.2f, 0.9f, 0});
    player->transform().SetPosition({player->transform().position().x, 0.9f, 0});
    const float x1 = opponent->transform().position().x;
    Run(0.5);
    EXPECT_FLOAT_EQ(opponent->transform().position().x, x1);
}

}  // namespace
