// What the crafting screen and the wheel show a player on the shipped content when something
// cannot be had: the budget counter pulses at a part that is too dear, the crafting backdrop
// stands behind the body until the fight, and a rewarded button whose tap gets no video shows
// the shared "no video right now" notice instead of doing nothing.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/Drive.h"
#include "core/NextRetry.h"
#include "core/UIManager.h"
#include "monetization/CorvelSDK.h"
#include "monetization/NoVideoNotice.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Button.h"
#include "rewards/AvailablePanel.h"
#include "rewards/FortuneWheelUI.h"
#include "rewards/GainDNAWithRewarded.h"
#include "shop/BodyUIController.h"
#include "support/LevelPlay.h"
#include "support/ScriptedAds.h"

using engine::GameObject;
using testing_support::LevelPlay;
using testing_support::Placement;

namespace {

class CraftScreenFeedbackTest : public ::testing::Test {
  protected:
    CraftScreenFeedbackTest() { testing_support::FreshInstall(); }
    ~CraftScreenFeedbackTest() override { engine::PlayerPrefs::Close(); }

    // Attaches parts from the bar, each at the first point that takes it, until the dearest part
    // on offer no longer fits the budget; returns that part's slot.
    static StoreObject* SpendUntilTooDear(LevelPlay& play) {
        auto& slots = StoreObjectController::Instance->CreatedObjects;
        auto dearest = [&] {
            StoreObject* best = nullptr;
            for (auto& s : slots)
                if (s && s->GetData() && !s->isSpecialItem &&
                    (!best || s->GetData()->_price > best->GetData()->_price))
                    best = s.Get();
            return best;
        };
        for (int round = 0; round < 8; ++round) {
            StoreObject* top = dearest();
            if (!top || top->GetData()->_price > BodyUIController::SpendableGold()) return top;
            const PartData& d = *top->GetData();
            const bool middle = !d.hasTwoRig();
            const std::string asset =
                std::string(EnumName(d._partName)) + std::string(EnumName(d._partType));
            for (int i = 0; i < 12; ++i)
                if (play.Craft({asset, middle, i})) break;
        }
        return nullptr;
    }

    // The special part the bar offers locked, or null.
    static StoreObject* LockedSpecial() {
        for (auto& slot : StoreObjectController::Instance->CreatedObjects)
            if (slot && slot->isSpecialItem && slot->specialUnlockObj &&
                slot->specialUnlockObj->activeInHierarchy())
                return slot.Get();
        return nullptr;
    }

    // Taps the unlock of a locked special part (scrolled into view first); false when it can't.
    static bool TapUnlock(LevelPlay& play, StoreObject& locked) {
        if (!play.ScrollIntoView(locked)) return false;
        auto* unlock = locked.specialUnlockObj->GetComponent<engine::Button>();
        return unlock && app::Tap(play.engine(), *unlock);
    }

    // Spends the budget down until the "+150" top-up shows; null when it never does.
    static GainDNAWithRewarded* ShowTopUp(LevelPlay& play) {
        auto* topUp = GameObject::FindObjectOfType<GainDNAWithRewarded>();
        if (!topUp) return nullptr;
        SpendUntilTooDear(play);
        const bool shown = app::RunUntil(
            play.engine(),
            [&] {
                const auto* g = topUp->GetComponent<engine::CanvasGroup>();
                return g && g->alpha() >= 1 && g->interactable();
            },
            2.0);
        EXPECT_TRUE(shown) << "the +150 button never showed at "
                           << BodyUIController::SpendableGold();
        return shown ? topUp : nullptr;
    }

    static engine::CanvasGroup* NoticeGroup() {
        NoVideoNotice* notice = NoVideoNotice::Instance.Get();
        return notice ? notice->GetComponent<engine::CanvasGroup>() : nullptr;
    }

    // Runs until the notice is fully shown; then it must fade away again on its own.
    static void ExpectNoticeShownAndGone(LevelPlay& play) {
        engine::CanvasGroup* group = NoticeGroup();
        ASSERT_TRUE(group);
        EXPECT_TRUE(app::RunUntil(
            play.engine(), [&] { return group->alpha() >= 1; }, 1.0))
            << "the no-video notice never showed";
        EXPECT_FALSE(group->blocksRaycasts());
        EXPECT_TRUE(app::RunUntil(
            play.engine(), [&] { return group->alpha() <= 0; }, 3.0))
            << "the notice stayed up";
    }
};

TEST_F(CraftScreenFeedbackTest, TheCounterPulsesAtAPartTooDearAndTheBackdropStandsUntilTheFight) {
    LevelPlay play(2);
    ASSERT_TRUE(play.ChooseBody(0));
    GameObject* backdrop = GameObject::Find("CraftBG");
    ASSERT_TRUE(backdrop);
    EXPECT_TRUE(backdrop->activeInHierarchy());

    StoreObject* tooDear = SpendUntilTooDear(play);
    ASSERT_TRUE(tooDear) << "everything on offer stayed affordable";
    GameObject* gold = GameObject::Find("Canvas/CraftPanel/Gold");
    ASSERT_TRUE(gold);
    auto* animator = gold->GetComponent<engine::Animator>();
    ASSERT_TRUE(animator);
    const float gap = BodyUIController::SpendableGold();
    const auto at = LevelPlay::Centre(tooDear->icon->gameObject());
    play.engine().input().FeedPointerDown(at);
    play.engine().Step();
    bool pulsed = false;
    float widest = 0;
    for (int frame = 0; frame < 30; ++frame) {
        play.engine().Step();
        pulsed = pulsed || animator->IsInState("Pulse");
        widest = std::max(widest, gold->transform().localScale().x);
    }
    play.engine().input().FeedPointerUp(at);
    play.engine().RunSeconds(0.5);
    EXPECT_TRUE(pulsed);
    EXPECT_GT(widest, 1.1f);
    EXPECT_FLOAT_EQ(gold->transform().localScale().x, 1);
    EXPECT_FLOAT_EQ(BodyUIController::SpendableGold(), gap);  // nothing bought

    ASSERT_TRUE(play.Tap("Canvas/CraftPanel/FightButton"));
    play.engine().RunSeconds(1.0);
    EXPECT_FALSE(backdrop->activeInHierarchy());
}

TEST_F(CraftScreenFeedbackTest, TheTopUpTapWithoutAVideoShowsTheNoticeAndGrantsNothing) {
    LevelPlay play(2);
    ASSERT_TRUE(play.ChooseBody(0));
    GainDNAWithRewarded* topUp = ShowTopUp(play);
    ASSERT_TRUE(topUp);
    const float before = BodyUIController::SpendableGold();
    ASSERT_TRUE(app::Tap(play.engine(), *topUp));
    ExpectNoticeShownAndGone(play);
    EXPECT_FLOAT_EQ(BodyUIController::SpendableGold(), before);
    EXPECT_TRUE(topUp->shown());
}

TEST_F(CraftScreenFeedbackTest, TheSpecialPartUnlockTapWithoutAVideoShowsTheNotice) {
    engine::PlayerPrefs::SetInt("CurrentWheel_Index", 1);  // one wheel spun: a special on offer
    LevelPlay play(6);
    ASSERT_TRUE(play.ChooseBody(0));
    StoreObject* locked = LockedSpecial();
    ASSERT_TRUE(locked) << "no locked special part in the bar";
    ASSERT_TRUE(TapUnlock(play, *locked));
    ExpectNoticeShownAndGone(play);
    EXPECT_FALSE(locked->GetData()->SpecialItemUnlocked());
    EXPECT_TRUE(locked->specialUnlockObj->activeInHierarchy());
}

// The top-up and the special part with a video on offer: each pays exactly once when the video
// was watched to its reward, and never for one skipped, failed or reported closed twice.
TEST_F(CraftScreenFeedbackTest, EachRewardedOfferPaysExactlyOnceForAWatchedVideo) {
    using testing_support::AdOutcome;
    const struct {
        AdOutcome outcome;
        bool paid;
    } cases[] = {{AdOutcome::Reward, true},
                 {AdOutcome::CloseTwice, true},
                 {AdOutcome::Skip, false},
                 {AdOutcome::FailToShow, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.outcome));
        testing_support::FreshInstall();
        engine::PlayerPrefs::SetInt("CurrentWheel_Index", 1);  // a special part on offer
        testing_support::ScriptedAds ads;
        ads.SetOutcome(c.outcome);
        LevelPlay play(6);
        ASSERT_TRUE(play.ChooseBody(0));
        StoreObject* locked = LockedSpecial();
        ASSERT_TRUE(locked && TapUnlock(play, *locked));
        play.engine().RunSeconds(0.5);
        EXPECT_EQ(locked->GetData()->SpecialItemUnlocked(), c.paid);

        GainDNAWithRewarded* topUp = ShowTopUp(play);
        ASSERT_TRUE(topUp);
        const float before = BodyUIController::SpendableGold();
        ASSERT_TRUE(app::Tap(play.engine(), *topUp));
        play.engine().RunSeconds(1.0);
        EXPECT_FLOAT_EQ(BodyUIController::SpendableGold(), before + (c.paid ? 150.0f : 0.0f));
        engine::PlayerPrefs::Close();
    }
}

// A top-up whose video was skipped is over: the special part's video after it unlocks the part
// and adds no currency.
TEST_F(CraftScreenFeedbackTest, ASkippedTopUpDoesNotTakeTheNextVideosReward) {
    engine::PlayerPrefs::SetInt("CurrentWheel_Index", 1);
    testing_support::ScriptedAds ads;
    ads.SetOutcome(testing_support::AdOutcome::Skip);
    LevelPlay play(6);
    ASSERT_TRUE(play.ChooseBody(0));
    GainDNAWithRewarded* topUp = ShowTopUp(play);
    ASSERT_TRUE(topUp);
    const float gold = BodyUIController::SpendableGold();
    ASSERT_TRUE(app::Tap(play.engine(), *topUp));
    play.engine().RunSeconds(1.0);
    ASSERT_FLOAT_EQ(BodyUIController::SpendableGold(), gold);

    ads.SetOutcome(testing_support::AdOutcome::Reward);
    StoreObject* locked = LockedSpecial();
    ASSERT_TRUE(locked && TapUnlock(play, *locked));
    play.engine().RunSeconds(0.5);
    EXPECT_TRUE(locked->GetData()->SpecialItemUnlocked());
    EXPECT_FLOAT_EQ(BodyUIController::SpendableGold(), gold);
}

// A video that was offered but fails to play: the claim button stays, the notice says why.
TEST_F(CraftScreenFeedbackTest, TheWheelClaimWhoseVideoFailsShowsTheNotice) {
    testing_support::ScriptedAds ads;
    ads.SetOutcome(testing_support::AdOutcome::FailToShow);
    LevelPlay play(5);
    ASSERT_TRUE(ShowDebugControls()) << "the tester's WIN button ends the level";
    auto* win = GameObject::FindObjectOfType<Next>();
    ASSERT_TRUE(win && app::Tap(play.engine(), *win));
    UIManager* ui = UIManager::Instance.Get();
    FortuneWheelUI* wheel = ui->GetWheel();
    ASSERT_TRUE(app::RunUntil(
        play.engine(),
        [&] {
            const auto* g = ui->luckyWheelAvailablePanel->GetComponent<engine::CanvasGroup>();
            return g->alpha() >= 1 && g->interactable();
        },
        5.0));
    ASSERT_TRUE(app::Tap(play.engine(), *ui->luckyWheelAvailablePanel));
    auto ready = [](const engine::Ref<engine::Button>& b) {
        return b && b->gameObject().activeInHierarchy() && b->interactable();
    };
    auto* panel = wheel->GetComponent<engine::CanvasGroup>();
    ASSERT_TRUE(app::RunUntil(
        play.engine(),
        [&] { return panel->alpha() >= 1 && panel->interactable() && ready(wheel->spinButton); },
        5.0));
    ASSERT_TRUE(app::Tap(play.engine(), *wheel->spinButton));
    ASSERT_TRUE(app::RunUntil(
        play.engine(), [&] { return ready(wheel->claimButton); }, 30.0));
    ASSERT_TRUE(app::Tap(play.engine(), *wheel->claimButton));
    ExpectNoticeShownAndGone(play);
    EXPECT_TRUE(ready(wheel->claimButton));
    EXPECT_EQ(Data::Level(), 5);
}

}  // namespace
