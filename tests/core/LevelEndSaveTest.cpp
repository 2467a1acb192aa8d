// A level end and a prize claim reach the settings file as one save each, with the values the
// separate writes used to leave, so a kill can only land before or after them.
#include <gtest/gtest.h>

#include "core/Data.h"
#include "core/GameManager.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/CanvasGroup.h"
#include "shop/NewBodyUnlocked.h"
#include "tests/core/GameFixture.h"
#include "tests/support/TempPrefs.h"

using engine::GameObject;
using engine::PlayerPrefs;

namespace {

class LevelEndSaveTest : public GameFixture {
  protected:
    int SavesDuring(const std::function<void()>& action) {
        const int before = PlayerPrefs::Store().FileWrites();
        action();
        return PlayerPrefs::Store().FileWrites() - before;
    }
    testing_support::TempPrefs prefs;
};

TEST_F(LevelEndSaveTest, AWinWithItsUnlocksIsOneSave) {
    Data::SetLevel(4);
    Data::SetLevelShow(4);
    GameManager* gm = GameObject::Create("gm")->AddComponent<GameManager>();
    EXPECT_EQ(SavesDuring([&] { gm->GameEnded(true); }), 1);
    prefs.Reopen();
    EXPECT_EQ(Data::Level(), 5);
    EXPECT_EQ(Data::LevelShow(), 5);
    EXPECT_EQ(Data::CurrentUsableDataIndex(), 7);
    EXPECT_EQ(Data::UsableBodyMaxIndex(), 3);
    EXPECT_TRUE(Data::OpenNewBodyUnlocked());
}

TEST_F(LevelEndSaveTest, ABossWinThenItsDeclinedOrClaimedPrizeAreOneSaveEach) {
    for (const bool claim : {false, true}) {
        SCOPED_TRACE(claim ? "claimed" : "declined");
        PlayerPrefs::DeleteAll();
        PlayerPrefs::Save();
        Data::SetLevel(5);
        Data::SetLevelShow(5);
        GameManager* gm = GameObject::Create("gm")->AddComponent<GameManager>();
        gm->SetBossLevel();
        EXPECT_EQ(SavesDuring([&] { gm->GameEnded(true); }), 1);
        EXPECT_EQ(Data::BossWheelPending(), 0);
        EXPECT_EQ(SavesDuring([&] {
                      if (claim) {
                          gm->RewardedWatched();
                      } else {
                          gm->CharkEnded(false);
                      }
                  }),
                  1);
        prefs.Reopen();
        EXPECT_EQ(Data::LevelShow(), 6);
        EXPECT_EQ(Data::BossWheelPending(), -1);
        EXPECT_EQ(GameManager::BlockAds(), claim);
    }
}

TEST_F(LevelEndSaveTest, NestedTransactionsSaveOnceAtTheOutermostEnd) {
    EXPECT_EQ(SavesDuring([] {
                  PlayerPrefs::Transaction outer;
                  Data::SetLevel(3);
                  {
                      PlayerPrefs::Transaction inner;
                      Data::SetLevelShow(3);
                  }
                  EXPECT_TRUE(PlayerPrefs::Store().HasUnsavedChanges());
              }),
              1);
    EXPECT_EQ(SavesDuring([] { PlayerPrefs::Transaction nothingAsked; }), 0);
}

// A boss win on a fourth level unlocks a body and waits at its wheel; after a restart there the
// wheel comes back over the level, and the body is announced at the next level instead.
TEST_F(LevelEndSaveTest, ARestartAtABossWheelKeepsTheNewBodyAnnouncementForTheNextLevel) {
    Data::SetUsableBodyMaxIndex(3);
    Data::SetOpenNewBodyUnlocked(true);
    Data::SetBossWheelPending(0);
    PlayerPrefs::Save();
    for (const bool pending : {true, false}) {
        SCOPED_TRACE(pending ? "boss level, wheel pending" : "next level");
        if (!pending) Data::SetBossWheelPending(-1);
        auto* go = GameObject::Create("Announcement");
        auto* announcement = go->AddComponent<NewBodyUnlocked>();
        for (int i = 0; i < 3; ++i)
            announcement->Bodies.push_back(
                &GameObject::Create("Picture", &go->transform())->transform());
        engine.Step();
        engine.RunSeconds(0.7);
        EXPECT_EQ(Data::OpenNewBodyUnlocked(), pending);
        EXPECT_EQ(go->GetComponent<engine::CanvasGroup>()->alpha(), pending ? 0.0f : 1.0f);
        GameObject::Destroy(go);
    }
}

}  // namespace
