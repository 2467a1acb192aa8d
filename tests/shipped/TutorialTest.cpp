// The first level's crafting tutorial on the shipped content, played through the pointer: every
// drop either moves the tutorial one step on or is thrown back, and whatever the order of drops
// the tutorial ends at its fight step with FIGHT pressable.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "crafting/CraftTutorial.h"
#include "shop/BodyUIController.h"
#include "support/LevelPlay.h"

using testing_support::LevelPlay;
using testing_support::Placement;

namespace {

constexpr int kFightStep = 4;

class TutorialTest : public ::testing::TestWithParam<int> {
  protected:
    TutorialTest() { testing_support::FreshInstall(); }
    ~TutorialTest() override { engine::PlayerPrefs::Close(); }

    // Picks the body of this test's card on level 1 and reads the bar and the tutorial.
    void Start() {
        play_.reset();  // one engine at a time: the old one must go first
        play_ = std::make_unique<LevelPlay>(1);
        ASSERT_TRUE(play_->ChooseBody(GetParam()));
        tutorial_ = engine::GameObject::FindObjectOfType<CraftTutorial>(true);
        ASSERT_TRUE(tutorial_);
        ASSERT_EQ(tutorial_->currentStep(), 1);
        // The dearest part of each kind on offer: two such legs and a head must still fit.
        for (const auto& slot : StoreObjectController::Instance->CreatedObjects) {
            const PartData* d = slot ? slot->GetData() : nullptr;
            if (!d) continue;
            const std::string asset =
                std::string(EnumName(d->_partName)) + std::string(EnumName(d->_partType));
            auto [it, added] = dearest_.emplace(d->_partType, asset);
            if (!added && d->_price > play_->Slot(it->second)->GetData()->_price)
                it->second = asset;
        }
        ASSERT_TRUE(dearest_.count(PartTypes::Legs) && dearest_.count(PartTypes::Head));
    }

    std::string Asset(PartTypes kind) const { return dearest_.at(kind); }
    static bool Middle(PartTypes kind) {
        return !(kind == PartTypes::Legs || kind == PartTypes::Arms || kind == PartTypes::Wing);
    }
    int Points(bool middle) const {
        const BodyJoints* family = CraftDragController::Instance->body->FirstFamily(
            middle ? BodyPointTpye::Middle : BodyPointTpye::Right);
        return family ? static_cast<int>(family->Joints.size()) : 0;
    }

    // The drop the current step asks for.
    Placement Wanted() const {
        switch (tutorial_->currentStep()) {
            case 1:
                return {Asset(PartTypes::Legs), false, tutorial_->firstLegPointIndex.at(0)};
            case 2:
                return {Asset(PartTypes::Legs), false, tutorial_->secondLegPointIndex.at(0)};
            default:
                return {Asset(PartTypes::Head), true, tutorial_->headPointIndex.at(0)};
        }
    }

    // Drops a part and checks that it either attached and moved the tutorial one step on, paid
    // for, or was thrown back with nothing paid and nothing attached.
    void Drop(const Placement& p) {
        SCOPED_TRACE(p.asset + (p.middle ? " at middle " : " at side ") + std::to_string(p.index) +
                     " in step " + std::to_string(tutorial_->currentStep()));
        StoreObject* slot = play_->Slot(p.asset);
        ASSERT_TRUE(slot && play_->ScrollIntoView(*slot));
        const int step = tutorial_->currentStep();
        const size_t attached = CraftDragController::Instance->ConnectedItems.size();
        const float gold = BodyUIController::SpendableGold();
        const bool placed = play_->Craft(p);
        const auto& items = CraftDragController::Instance->ConnectedItems;
        EXPECT_EQ(tutorial_->currentStep(), placed ? step + 1 : step);
        EXPECT_EQ(items.size(), placed ? attached + 1 : attached);
        const float price = slot->GetData()->_price;
        EXPECT_FLOAT_EQ(BodyUIController::Gold, placed ? gold - price : gold);
        EXPECT_EQ(CraftDragController::Instance->heldObject(), nullptr);
    }

    // Every drop the current step must refuse: other kinds anywhere in their family, its own
    // kind at the points it does not list.
    void DropEverythingWrong() {
        const int step = tutorial_->currentStep();
        const PartTypes kind = step == 3 ? PartTypes::Head : PartTypes::Legs;
        const std::vector<int>& listed = step == 1   ? tutorial_->firstLegPointIndex
                                         : step == 2 ? tutorial_->secondLegPointIndex
                                                     : tutorial_->headPointIndex;
        for (const auto& [k, asset] : dearest_)
            for (int i = 0; i < Points(Middle(k)); ++i)
                if (k != kind || std::find(listed.begin(), listed.end(), i) == listed.end())
                    Drop({asset, Middle(k), i});
    }

    void ExpectFightStep() {
        ASSERT_EQ(tutorial_->currentStep(), kFightStep);
        play_->engine().RunSeconds(0.6);  // the fight button's fade
        ASSERT_TRUE(tutorial_->fightButton);
        EXPECT_FLOAT_EQ(tutorial_->fightButton->alpha(), 1);
        EXPECT_TRUE(tutorial_->fightButton->interactable());
        ASSERT_TRUE(play_->Tap("Canvas/CraftPanel/FightButton"));
        play_->engine().RunSeconds(1.5);
        EXPECT_EQ(GameManager::CurrentPhase, Phases::Fighting);
    }

    std::unique_ptr<LevelPlay> play_;
    CraftTutorial* tutorial_ = nullptr;
    std::map<PartTypes, std::string> dearest_;
};

// The three drops the tutorial asks for, in each of their six orders, with the wanted drop of
// the current step repeated afterwards: the out-of-turn ones are thrown back, never taken for
// another step's part.
TEST_P(TutorialTest, EveryOrderOfTheTutorialsDropsReachesTheFightStep) {
    std::vector<int> order{0, 1, 2};
    do {
        SCOPED_TRACE("order " + std::to_string(order[0]) + std::to_string(order[1]) +
                     std::to_string(order[2]));
        testing_support::FreshInstall();
        Start();
        if (HasFatalFailure()) return;
        const Placement drops[] = {
            {Asset(PartTypes::Legs), false, tutorial_->firstLegPointIndex.at(0)},
            {Asset(PartTypes::Legs), false, tutorial_->secondLegPointIndex.at(0)},
            {Asset(PartTypes::Head), true, tutorial_->headPointIndex.at(0)},
        };
        for (int i : order) Drop(drops[i]);
        for (int tries = 0; tries < 3 && tutorial_->currentStep() < kFightStep; ++tries)
            Drop(Wanted());
        ExpectFightStep();
        if (HasFailure()) return;
    } while (std::next_permutation(order.begin(), order.end()));
}

// In every step each wrong part and each wrong point is thrown back, and the step still takes
// its own part afterwards; at the fight step nothing attaches any more.
TEST_P(TutorialTest, WrongPartsAndWrongPointsAreThrownBackInEveryStep) {
    Start();
    if (HasFatalFailure()) return;
    while (tutorial_->currentStep() < kFightStep) {
        const int step = tutorial_->currentStep();
        DropEverythingWrong();
        ASSERT_EQ(tutorial_->currentStep(), step);
        Drop(Wanted());
        ASSERT_EQ(tutorial_->currentStep(), step + 1);
    }
    for (const auto& [kind, asset] : dearest_) Drop({asset, Middle(kind), 0});
    ExpectFightStep();
}

// Both bodies a first level offers.
INSTANTIATE_TEST_SUITE_P(FirstLevelBodies, TutorialTest, ::testing::Values(0, 1));

}  // namespace
