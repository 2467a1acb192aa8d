// A won boss level on the shipped content, left while its prize wheel is on offer (the game is
// closed: unsaved writes are lost and a fresh engine starts on the same data), then played on:
// the wheel offer comes back, nothing is unlocked a second time and the level counts once.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/Drive.h"
#include "core/NextRetry.h"
#include "core/UIManager.h"
#include "rewards/AvailablePanel.h"
#include "support/LevelPlay.h"
#include "support/TempPrefs.h"

using testing_support::LevelPlay;

namespace {

struct Progress {
    int level, shown, bodies, dataIndex, siluete;
    bool operator==(const Progress&) const = default;
};

Progress Now() {
    return {Data::Level(), Data::LevelShow(), Data::UsableBodyMaxIndex(),
            Data::CurrentUsableDataIndex(), Data::ActiveSiluete()};
}

std::ostream& operator<<(std::ostream& os, const Progress& p) {
    return os << "level " << p.level << " show " << p.shown << " bodies " << p.bodies << " data "
              << p.dataIndex << " siluete " << p.siluete;
}

bool OfferReady(engine::Engine& e) {
    return app::RunUntil(
        e,
        [] {
            UIManager* ui = UIManager::Instance.Get();
            AvailablePanel* offer = ui ? ui->luckyWheelAvailablePanel.Get() : nullptr;
            const auto* group = offer ? offer->GetComponent<engine::CanvasGroup>() : nullptr;
            return group && group->alpha() >= 1 && group->interactable();
        },
        5.0);
}

bool StoreHolds(std::string_view key) {
    const auto entries = engine::PlayerPrefs::Entries();
    return std::any_of(entries.begin(), entries.end(),
                       [&](const engine::PrefEntry& e) { return e.key == key; });
}

class BossWheelQuitTest : public ::testing::TestWithParam<int> {
  protected:
    BossWheelQuitTest() { testing_support::FreshInstall(); }
    ~BossWheelQuitTest() override { engine::PlayerPrefs::Close(); }
};

TEST_P(BossWheelQuitTest, QuittingAtTheWheelReplaysWithoutASecondUnlock) {
    const int level = GetParam();
    testing_support::TempPrefs prefs;
    Progress won{};
    {
        LevelPlay play(level);
        GameManager* gm = GameManager::Instance.Get();
        ASSERT_TRUE(gm && gm->IsBossLevel);
        ASSERT_TRUE(ShowDebugControls()) << "the tester's WIN button ends the level";
        auto* win = engine::GameObject::FindObjectOfType<Next>();
        ASSERT_TRUE(win && app::Tap(play.engine(), *win));
        ASSERT_TRUE(OfferReady(play.engine())) << "no wheel offer after the win";
        won = Now();
    }
    prefs.Reopen();  // the player closes the game at the offer
    EXPECT_EQ(Now(), won);
    EXPECT_EQ(Data::Level(), level) << "counted before the wheel closed";
    EXPECT_TRUE(StoreHolds("BossWheelPending"));
    EXPECT_EQ(Data::BossWheelPending(), 0);
    EXPECT_EQ(Data::OpenNewBodyUnlocked(), level % 4 == 0);

    {
        LevelPlay play{testing_support::StoredProgress{}};
        ASSERT_TRUE(OfferReady(play.engine())) << "the wheel offer did not come back";
        EXPECT_EQ(Now(), won);
        ASSERT_EQ(app::TakeTheWheelRoad(play.engine(), level), 0);
        ASSERT_TRUE(app::WaitForResultPanel(play.engine(), level, true));
    }
    prefs.Reopen();
    Progress counted = won;
    counted.level = level + 1;
    counted.shown = level + 1;
    counted.siluete = won.siluete + (level % 2 == 0 ? 2 : 0);  // the win panel's part pair
    EXPECT_EQ(Now(), counted);
    EXPECT_EQ(Data::BossWheelPending(), -1);
}

// Level 5 opens nothing, 10 a data step and a part pair, 20 a body as well.
INSTANTIATE_TEST_SUITE_P(BossLevels, BossWheelQuitTest, ::testing::Values(5, 10, 20));

}  // namespace
