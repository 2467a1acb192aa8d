/*
 * Plays the end of a level through GameManager and checks what it leaves in the stored settings.
 * An ordinary win counts the level inside GameEnded, while a boss win leaves the count to the
 * prize wheel, settled by CharkEnded or RewardedWatched. The counters live in PlayerPrefs and the
 * phase is static, so they outlast a manager object, but whether the game has ended belongs to
 * each manager. That is why tests that need another ending create another manager, and why a
 * restart can be acted out within one engine.
 */
#include <gtest/gtest.h>

#include "core/Data.h"
#include "core/GameManager.h"
#include "core/SceneLoader.h"
#include "fight/CameraController.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/prefs/PlayerPrefs.h"
#include "rewards/Bonus.h"
#include "tests/core/GameFixture.h"
#include "tests/support/TempPrefs.h"

using engine::GameObject;
using engine::PlayerPrefs;

namespace {

class GameManagerTest : public GameFixture {
  protected:
    // The base class is constructed first, so the engine exists and the store is closed by the
    // time this object is created.
    GameManager* gm = GameObject::Create("GameManager")->AddComponent<GameManager>();
};

// The first two numbers are stored before the win, and the rest are expected after it, starting
// from a data index of 5 and a body maximum of 2.
struct WinCase {
    int level, shown;
    int dataIndexAfter, bodiesAfter;
    bool newBodyAnnounced;
};

TEST_F(GameManagerTest, WinRulesDependOnLevelAndShownLevelReadBeforeCounting) {
    // At shown level 10 the level decides: 4 raises both values, 6 raises the data index alone, 5
    // raises neither. At level 8 the shown level decides, with 37, 40 and 42 giving the same three
    // results. If the win were counted first, level 4 would be read as 5 and unlock nothing.
    const WinCase cases[] = {
        {4, 10, 7, 3, true},  {6, 10, 7, 2, false}, {5, 10, 5, 2, false},
        {8, 40, 7, 2, false}, {8, 42, 5, 2, false}, {8, 37, 7, 3, true},
    };
    for (const WinCase& c : cases) {
        // Closing the store brings back the defaults, so unlocks from one case do not carry into
        // the next.
        PlayerPrefs::Close();
        Data::SetLevel(c.level);
        Data::SetLevelShow(c.shown);
        GameManager* m = GameObject::Create("gm")->AddComponent<GameManager>();
        m->GameEnded(true);
        SCOPED_TRACE("L=" + std::to_string(c.level) + " S=" + std::to_string(c.shown));
        EXPECT_EQ(Data::CurrentUsableDataIndex(), c.dataIndexAfter);
        EXPECT_EQ(Data::UsableBodyMaxIndex(), c.bodiesAfter);
        EXPECT_EQ(Data::OpenNewBodyUnlocked(), c.newBodyAnnounced);
        EXPECT_EQ(Data::Level(), c.level + 1);
        EXPECT_EQ(Data::LevelShow(), c.shown + 1);
    }
}

TEST_F(GameManagerTest, LostLevelChangesNoCounterAndRepeatedEndsAreIgnored) {
    Data::SetLevel(4);
    gm->GameEnded(false);
    // Had this second end been taken, the level would be 5 and two haptics would be recorded.
    gm->GameEnded(true);
    EXPECT_EQ(Data::Level(), 4);
    EXPECT_EQ(Data::LevelShow(), 1);
    EXPECT_EQ(Data::CurrentUsableDataIndex(), 5);
    EXPECT_EQ(GameManager::CurrentPhase, Phases::End);
    ASSERT_EQ(engine::Haptics::played().size(), 1u);
    EXPECT_EQ(engine::Haptics::played()[0].pattern, engine::HapticPattern::Failure);
}

TEST_F(GameManagerTest, BossLevelWaitsForTheWheelUnlessTheWheelsRanOut) {
    gm->SetBossLevel();
    gm->GameEnded(true);
    EXPECT_EQ(Data::Level(), 1);  // counted later by the wheel road

    gm->CharkEnded(false);  // prize declined
    EXPECT_EQ(Data::Level(), 2);
    EXPECT_EQ(Data::LevelShow(), 2);

    PlayerPrefs::Close();
    // With the index at -1 there is no wheel to wait for, so GameEnded counts the boss level
    // itself, from 1 to 2.
    PlayerPrefs::SetInt("CurrentWheel_Index", -1);
    GameManager* other = GameObject::Create("gm2")->AddComponent<GameManager>();
    other->SetBossLevel();
    other->GameEnded(true);
    EXPECT_EQ(Data::Level(), 2);
}

TEST_F(GameManagerTest, ClaimedPrizeBlocksTheNextInterstitialAndCountsTheLevelOnce) {
    PlayerPrefs::SetInt("CurrentWheel_Index", 2);
    gm->SetBossLevel();
    gm->GameEnded(true);
    // Watching the reward settles the wheel: the level goes from 1 to 2, not to 3.
    gm->RewardedWatched();
    EXPECT_TRUE(GameManager::BlockAds());
    EXPECT_EQ(Data::Level(), 2);
}

TEST_F(GameManagerTest, LoadNewLevelRunsOnceAndClearsBlockAdsBelowLevelThree) {
    int loads = 0;
    engine.SetBuildList({{"boot", nullptr}, {"a", [&](engine::Scene&) { ++loads; }}});
    GameObject::Create("loader")->AddComponent<SceneLoader>()->themes = {Themes{{1, 2, 3}}};
    Data::SetLevel(2);
    // The flag is set beforehand so that the check at the end can see it cleared at level 2.
    GameManager::SetBlockAds(true);
    gm->LoadNewLevel();
    // The second call comes before the engine has run a step, and must not add another load.
    gm->LoadNewLevel();
    engine.Step();
    EXPECT_EQ(loads, 1);
    EXPECT_FALSE(GameManager::BlockAds());
}

TEST_F(GameManagerTest, StartFightSwitchesTheCameraOnceAndStartRunningUsesBonuses) {
    auto* cam = GameObject::Create("cam")->AddComponent<CameraController>();
    auto* close = GameObject::Create("close")->AddComponent<engine::VirtualCamera>();
    cam->FightCloseCamera = close;
    // The close camera starts switched off, so finding it active shows that StartFight switched it
    // on.
    close->gameObject().SetActive(false);
    gm->StartFight(&gm->transform());
    EXPECT_TRUE(close->gameObject().activeSelf());
    EXPECT_EQ(close->follow.Get(), &gm->transform());
    // Switching it off by hand exposes a repeat: the second StartFight leaves it off.
    close->gameObject().SetActive(false);
    gm->StartFight(&gm->transform());
    EXPECT_FALSE(close->gameObject().activeSelf());
    EXPECT_EQ(GameManager::CurrentPhase, Phases::Fighting);

    // One bonus has two uses left and the other none. Starting the run takes one from the first,
    // giving 1, and must not push the second below 0.
    Data::SetItemDiscountCount(2);
    Data::SetIncomeUpperLeftCount(0);
    gm->StartRunning();
    EXPECT_EQ(Data::ItemDiscountCount(), 1);
    EXPECT_EQ(Data::IncomeUpperLeftCount(), 0);
    EXPECT_NE(gm->GetComponent<Bonus>(), nullptr);
}

// A player who closes the game while a won boss level's wheel is up comes back to that level.
class PendingWheelTest : public GameFixture {
  protected:
    GameManager* Restart() {
        // The reopen has to come before the new manager is created, so that the manager starts
        // from saved values alone.
        prefs.Reopen();  // whatever was not saved is lost, as in a closed app
        GameManager* m = GameObject::Create("gm")->AddComponent<GameManager>();
        m->SetBossLevel();
        return m;
    }
    testing_support::TempPrefs prefs;
};

TEST_F(PendingWheelTest, AQuitAtTheWheelReopensItWithoutASecondUnlock) {
    Data::SetLevel(4);
    Data::SetLevelShow(4);
    PlayerPrefs::SetInt("CurrentWheel_Index", 1);
    PlayerPrefs::Save();
    // The win unlocks at once, body maximum 3 and data index 7, and marks wheel 1 as pending, but
    // leaves the level at 4 until the wheel is settled.
    Restart()->GameEnded(true);
    ASSERT_EQ(Data::UsableBodyMaxIndex(), 3);
    ASSERT_EQ(Data::CurrentUsableDataIndex(), 7);
    EXPECT_EQ(Data::BossWheelPending(), 1);

    GameManager* again = Restart();
    EXPECT_EQ(Data::BossWheelPending(), 1);
    // The new manager finds the mark and ends the level by itself while the engine steps;
    // GameEnded has not been called on it yet.
    engine.Step();
    engine.Step();
    EXPECT_TRUE(again->gameEndedForTests());  // the wheel offer is up again, the fight is over
    EXPECT_EQ(GameManager::CurrentPhase, Phases::End);
    // A repeated win is ignored here, so the unlocks are not granted twice.
    again->GameEnded(true);
    EXPECT_EQ(Data::UsableBodyMaxIndex(), 3);
    EXPECT_EQ(Data::CurrentUsableDataIndex(), 7);
    EXPECT_EQ(Data::Level(), 4);

    // Declining the prize counts the level, 4 to 5, and clears the mark. The reopen that follows
    // proves that both were saved.
    again->CharkEnded(false);
    EXPECT_EQ(Data::Level(), 5);
    EXPECT_EQ(Data::LevelShow(), 5);
    prefs.Reopen();
    EXPECT_EQ(Data::BossWheelPending(), -1);
    EXPECT_EQ(Data::Level(), 5);
}

TEST_F(PendingWheelTest, ASpunWheelLeftOpenCountsTheLevelAndAStaleMarkIsDropped) {
    Data::SetLevel(5);
    Data::SetLevelShow(5);
    Restart()->GameEnded(true);
    PlayerPrefs::SetInt("CurrentWheel_Index", 1);  // the spin, saved at once
    PlayerPrefs::Save();
    // Unlike the untouched wheel in the test before, a spun one is settled by the restart itself:
    // with no CharkEnded call the level goes from 5 to 6 and the mark returns to -1.
    GameManager* again = Restart();
    engine.Step();
    engine.Step();
    EXPECT_TRUE(again->gameEndedForTests());
    EXPECT_EQ(Data::Level(), 6);
    EXPECT_EQ(Data::BossWheelPending(), -1);

    Data::SetBossWheelPending(0);
    PlayerPrefs::Save();
    prefs.Reopen();
    // Restart is not used here because it would make this a boss level. On a regular level a
    // leftover mark is cleared without ending the level or counting it.
    GameManager* regular = GameObject::Create("gm")->AddComponent<GameManager>();
    engine.Step();
    engine.Step();
    EXPECT_FALSE(regular->gameEndedForTests());
    EXPECT_EQ(Data::BossWheelPending(), -1);
    EXPECT_EQ(Data::Level(), 6);
}

}  // namespace
