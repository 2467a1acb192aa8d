/*
 * Drives the crafting HUD's budget and stat totals directly and checks what the labels show as
 * frames pass. Gold changes go in through ChangeGoldAmount and the counter runs to the new value
 * over half a second, so tests wait 0.6 s before they read Gold. Part stats go in through
 * PartPlaced and come out through PartTakenBack, with the labels trailing the totals. Both
 * fixtures build on ShopFixture, which supplies the HUD and a starting budget of 175. The second
 * one checks when the top-up button appears as the budget falls.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/Data.h"
#include "platform/log/Log.h"
#include "rewards/GainDNAWithRewarded.h"
#include "tests/shop/ShopFixture.h"

using engine::GameObject;

namespace {

class BodyUIControllerTest : public ShopFixture {
  protected:
    engine::TextLabel* totalHealth = nullptr;
    engine::TextLabel* totalDamage = nullptr;

    // The base constructor has already run, so hud exists and can be wired here. No frame is
    // stepped, which leaves each test free to change the set-up first.
    BodyUIControllerTest() {
        totalHealth = GameObject::Create("TotalHealth")->AddComponent<engine::TextLabel>();
        totalDamage = GameObject::Create("TotalDamage")->AddComponent<engine::TextLabel>();
        totalHealth->transform().SetPosition({100, 1700, 0});
        hud->_totalHealth = totalHealth;
        hud->_totalDamage = totalDamage;
        hud->_healthColor = engine::Color{1, 0, 0, 1};
        hud->use3D = false;
        for (auto* templ : {&hud->healthTextObject, &hud->powerTextObject}) {
            // Created under the templates root and not in the scene. A test below collects labels
            // by the name Number and expects just the two copies made for one part.
            auto* number = GameObject::CreateRoot(engine.templates(), "Number");
            number->AddComponent<engine::TextLabel>();
            *templ = number;
        }
    }
};

TEST_F(BodyUIControllerTest, TheCounterCountsDownFrameByFrameInWholeNumbers) {
    EXPECT_EQ(counter->text(), "175");
    hud->ChangeGoldAmount(-60);
    hud->CountGoldStart();
    std::vector<int> shown;
    // Forty frames outlast the thirty that the count takes. The label is read before each step, so
    // the first value is still 175 and the last is 175 - 60 = 115.
    for (int frame = 0; frame < 40; ++frame) {
        shown.push_back(std::stoi(counter->text()));
        engine.Step();
    }
    EXPECT_EQ(shown.front(), 175);
    EXPECT_EQ(shown.back(), 115);
    // Sorted when read backwards means the values never rise on the way down.
    EXPECT_TRUE(std::is_sorted(shown.rbegin(), shown.rend()));
    // 0.5 s at 60 frames: the display passes through many values on the way.
    EXPECT_GT(std::set<int>(shown.begin(), shown.end()).size(), 20u);
}

TEST_F(BodyUIControllerTest, ARefundAfterSpendingEverythingStartsFromTheShownAmount) {
    hud->ChangeGoldAmount(-175);
    engine.RunSeconds(0.6);
    EXPECT_FLOAT_EQ(BodyUIController::Gold, 0);
    hud->ChangeGoldAmount(40);
    engine.RunSeconds(0.6);
    EXPECT_FLOAT_EQ(BodyUIController::Gold, 40);
}

TEST_F(BodyUIControllerTest, TheBudgetNeverGoesBelowZero) {
    engine::LogCapture log;
    // 175 - 200 would be -25, so the budget is held at 0 and the log line appears once.
    hud->ChangeGoldAmount(-200);
    EXPECT_EQ(log.Count("BodyUIController: budget would go below zero; held at 0"), 1);
    engine.RunSeconds(0.6);
    EXPECT_FLOAT_EQ(BodyUIController::Gold, 0);
    EXPECT_FLOAT_EQ(BodyUIController::SpendableGold(), 0);
}

TEST_F(BodyUIControllerTest, PlacedPartsFlyIntoTheTotalsWhichCountInStepsOfTwo) {
    GameManager::CurrentPhase = Phases::Crafting;
    // Health 15 is doubled to 30 and damage 12 is taken as it is, hence +30 and +12.
    PartData* legs = Part(PartTypes::Legs, 10, "Legs", 15, 12);
    auto* partObject = GameObject::Create("Part");
    hud->PartPlaced(&partObject->transform(), *legs, false);
    // The floating numbers read the doubled health and the power.
    std::vector<std::string> texts;
    for (auto* label : GameObject::FindObjectsOfType<engine::TextLabel>())
        if (label->gameObject().name == "Number") texts.push_back(label->text());
    EXPECT_EQ(texts, (std::vector<std::string>{"+30", "+12"}));
    // Nothing is added while the numbers are in flight; they land after one second, so 1.05 s is
    // enough.
    EXPECT_FLOAT_EQ(hud->totalHealthValue, 0);
    engine.RunSeconds(1.05);
    EXPECT_FLOAT_EQ(hud->totalHealthValue, 30);
    EXPECT_FLOAT_EQ(hud->totalDamageValue, 12);
}

TEST_F(BodyUIControllerTest, TotalLabelsCountByTwoWhileEnlargedAndTinted) {
    PartData* legs = Part(PartTypes::Legs, 10, "Legs", 15, 12);
    hud->BodySelect_Ended();  // starts the stat counter and enters crafting
    engine.Step();
    hud->PartPlaced(nullptr, *legs, true);  // straight into the totals
    std::vector<int> health;
    bool enlarged = false;
    for (int frame = 0; frame < 30; ++frame) {
        engine.Step();
        health.push_back(std::stoi(totalHealth->text()));
        if (totalHealth->transform().localScale().x > 1.1f) enlarged = true;
    }
    // The first frame shows 2 and the label gains at most 2 a frame, so 30 takes at least 15 of
    // the 30 frames.
    EXPECT_EQ(health.front(), 2);
    for (size_t i = 1; i < health.size(); ++i)
        EXPECT_LE(health[i] - health[i - 1], 2) << "frame " << i;
    EXPECT_EQ(health.back(), 30);
    EXPECT_TRUE(enlarged);
    EXPECT_TRUE(hud->healthup == false);
    engine.RunSeconds(0.3);
    EXPECT_NEAR(totalHealth->transform().localScale().x, 1, 1e-4);

    // The total drops to 0 at once, but the label walks down from 30 through 28 to 26 in the two
    // frames.
    hud->PartTakenBack(*legs);
    EXPECT_FLOAT_EQ(hud->totalHealthValue, 0);
    engine.Step();
    engine.Step();
    EXPECT_EQ(totalHealth->text(), "26");
}

TEST_F(BodyUIControllerTest, TheBarIsFilledOnceAndTheTrashButtonNeverShowsOnLevelOne) {
    PartData* head = Part(PartTypes::Head, 10, "Head");
    auto* catalogue = GameObject::CreateRoot(engine.templates(), "Catalogue")
                          ->AddComponent<BodyPartDataCollection>();
    catalogue->Datas = {head};
    store->partDatas = catalogue;
    StoreObject* templ = Slot(*head);
    // Emptied after Slot has made the template, so the size checked below counts just what filling
    // the bar adds.
    store->CreatedObjects.clear();
    store->storeObjectPrefab = templ;
    hud->BodySelect_Ended();
    hud->BodySelect_Ended();
    EXPECT_EQ(store->CreatedObjects.size(), 1u);
    EXPECT_EQ(GameManager::CurrentPhase, Phases::Crafting);

    auto* trash = GameObject::Create("Trash")->AddComponent<engine::CanvasGroup>();
    trash->SetAlpha(0);
    hud->trashButton = trash;
    struct Case {
        int level;
        bool shown;
    };
    for (Case c : {Case{1, false}, Case{2, true}}) {
        Data::SetLevel(c.level);
        hud->TrashButtonActive(true);
        // Long enough for the fade to finish, since the check wants an alpha of exactly 1.
        engine.RunSeconds(1.1);
        EXPECT_EQ(trash->alpha() == 1, c.shown) << "level " << c.level;
        EXPECT_EQ(trash->interactable(), c.shown);
    }
}

class TopUpTest : public ShopFixture {
  protected:
    GainDNAWithRewarded* topUp = nullptr;
    TopUpTest() {
        topUp = GameObject::Create("TopUp")->AddComponent<GainDNAWithRewarded>();
        engine.Step();
    }
};

TEST_F(TopUpTest, ShowsAtSeventyOrLessAndNeverOnLevelOne) {
    struct Case {
        int level;
        float target;
        bool shown;
    };
    // 70 is the inclusive edge and 71 lies just above it. Level 1 stays hidden even with nothing
    // left.
    for (Case c : {Case{2, 70, true}, Case{2, 71, false}, Case{1, 0, false}}) {
        SCOPED_TRACE(c.target);
        Data::SetLevel(c.level);
        auto* button = GameObject::Create("TopUp")->AddComponent<GainDNAWithRewarded>();
        engine.Step();
        // Passes the difference to the target: 70 - 175 = -105, then 71 - 70 = +1, then 0 - 71 =
        // -71. The button is checked before any frame runs, so it must react to the spendable
        // amount and not to the counter's display.
        hud->ChangeGoldAmount(c.target - BodyUIController::SpendableGold());
        EXPECT_EQ(button->shown(), c.shown);
        engine.RunSeconds(0.6);
    }
    EXPECT_EQ(hud->_gainDnaWithRewarded.Get() != nullptr, true);
}

}  // namespace
