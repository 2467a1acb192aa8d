/*
 * Checks which parts the shop bar offers, at what price and in what order, and what survives a
 * restart. Some tests make one slot through Slot and read it directly; others give the store a
 * catalogue and a template slot and let its Create fill the bar. Slots draw on stored settings, so
 * the values a test depends on are set before the slots are made. Making a slot also writes back,
 * moving its part's use count and sort number, so the number of slots made for a part affects the
 * results.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/Data.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/shop/ShopFixture.h"
#include "tests/support/TempPrefs.h"

using engine::GameObject;
using engine::PlayerPrefs;

namespace {

class StoreObjectTest : public ShopFixture {
  protected:
    BodyPartDataCollection* Catalogue(const char* name, int count, bool special) {
        auto* c = GameObject::CreateRoot(engine.templates(), name)
                      ->AddComponent<BodyPartDataCollection>();
        for (int i = 0; i < count; ++i) {
            PartData* p = Part(PartTypes::Head, 10, std::string(name) + std::to_string(i));
            // Part i takes the i-th special item, so the last of five parts is the one that
            // SpecialItems(4) unlocks below.
            p->ItemType = static_cast<SpecialItems>(i);
            c->Datas.push_back(p);
        }
        (void)special;
        return c;
    }
    // Goes through Slot, so the part is counted as used once before the store makes any slot from
    // the template.
    StoreObject* Template(PartData& part, bool special) {
        StoreObject* t = Slot(part, special);
        // Taken out of the bar and off the store's list, the template can't be mistaken for a slot
        // on offer.
        t->transform().SetParent(nullptr);
        store->CreatedObjects.clear();
        return t;
    }
};

TEST_F(StoreObjectTest, SpecialSlotsFollowTheWheelCounter) {
    store->specialPartDatas = Catalogue("Special", 5, true);
    store->specialStoreObjectPrefab = Template(*store->specialPartDatas->Datas[0], true);
    struct Case {
        int wheel;
        size_t offered;
    };
    // The counter and the offer don't rise in step: 3 and 4 both offer three parts, 5 offers four,
    // and -1 offers none. The catalogue holds five, so its size never sets the limit.
    for (Case c : {Case{1, 1}, Case{2, 2}, Case{3, 3}, Case{4, 3}, Case{5, 4}, Case{-1, 0}}) {
        SCOPED_TRACE(c.wheel);
        PlayerPrefs::SetInt("CurrentWheel_Index", c.wheel);
        store->CreatedObjects.clear();
        store->Create();
        EXPECT_EQ(store->CreatedObjects.size(), c.offered);
        // Being offered is not being unlocked: slots that the counter brings in are still closed.
        for (auto& slot : store->CreatedObjects) EXPECT_FALSE(slot->SpecialItemOpen());
    }
    // An unlocked special part is offered whatever the counter says.
    PlayerPrefs::SetInt(std::string(EnumName(SpecialItems(4))) + "_Unlocked", 1);
    // The counter is still -1 from the last case, which offers nothing, so the single slot comes
    // from the unlock alone.
    store->CreatedObjects.clear();
    store->Create();
    ASSERT_EQ(store->CreatedObjects.size(), 1u);
    EXPECT_TRUE(store->CreatedObjects[0]->SpecialItemOpen());
}

TEST_F(StoreObjectTest, ADiscountHalvesThePriceAndShowsItsProgress) {
    Data::SetItemDiscountCount(1);
    Data::SetItemDiscountLastGettedCount(4);
    Data::SetItemDiscountValue(0.5f);
    PartData* head = Part(PartTypes::Head, 60, "Head");
    StoreObject* slot = Slot(*head);
    // 60 at a discount of 0.5 gives 30, and 1 of 4 counted fills a quarter of the image.
    EXPECT_FLOAT_EQ(slot->normalPrice, 30);
    EXPECT_EQ(slot->priceText[0]->text(), "30");
    engine::Transform* discounter = slot->transform().Find("Discounter");
    EXPECT_FLOAT_EQ(discounter->GetChild(0)->GetComponent<engine::Image>()->fillAmount(), 0.25f);
    EXPECT_EQ(discounter->GetChild(1)->GetComponent<engine::TextLabel>()->text(), "-%50");
    EXPECT_FLOAT_EQ(slot->_discounter->alpha(), 1);
}

TEST_F(StoreObjectTest, SortPositionsAndTheNewTagAcrossThreeLevels) {
    PartData* a = Part(PartTypes::Head, 10, "A");
    PartData* b = Part(PartTypes::Head, 10, "B");
    std::vector<int> positions;
    std::vector<bool> newTag;
    for (int level = 0; level < 3; ++level) {
        StoreObject* slot = Slot(*a);
        // Without an argument SetSiblingCount reads the sort number; with one it stores it. Each
        // slot made for the part moves it on: 1, 2, then a jump to 100 at the third, which is also
        // the last slot to show the new tag.
        positions.push_back(a->SetSiblingCount());
        newTag.push_back(slot->transform().Find("New Item Tag")->gameObject().activeSelf());
    }
    EXPECT_EQ(positions, (std::vector<int>{1, 2, 100}));
    EXPECT_EQ(newTag, (std::vector<bool>{true, true, true}));
    EXPECT_FALSE(Slot(*a)->transform().Find("New Item Tag")->gameObject().activeSelf());
    // Starting at 2 makes the next slot the one that jumps. Part A already took 100, so B gets
    // 101: later movers get higher numbers.
    b->SetSiblingCount(2);
    Slot(*b);
    EXPECT_EQ(b->SetSiblingCount(), 101);
}

TEST_F(StoreObjectTest, TheBarShowsMovedPartsLastLeastRecentFirst) {
    PartData* parts[3] = {Part(PartTypes::Head, 10, "P0"), Part(PartTypes::Head, 10, "P1"),
                          Part(PartTypes::Head, 10, "P2")};
    // P0 has the higher number and so moved more recently than P1; P2 has not moved, which gives
    // the order P2, P1, P0.
    parts[0]->SetSiblingCount(101);
    parts[1]->SetSiblingCount(100);
    auto* catalogue = GameObject::CreateRoot(engine.templates(), "Regular")
                          ->AddComponent<BodyPartDataCollection>();
    catalogue->Datas = {parts[0], parts[1], parts[2]};
    store->partDatas = catalogue;
    store->storeObjectPrefab = Template(*parts[2], false);
    // Making the template advanced this part's sort number, so it is put back to 0 before the bar
    // is filled.
    parts[2]->SetSiblingCount(0);
    Data::SetActiveSiluete(6);
    // Runs from the end because each immediate removal shifts the children after it.
    for (int i = store->storeObjectsTrans->childCount() - 1; i >= 0; --i)
        engine::Object::DestroyImmediate(&store->storeObjectsTrans->GetChild(i)->gameObject());
    store->Create();
    std::vector<std::string> order;
    for (int i = 0; i < store->storeObjectsTrans->childCount(); ++i)
        order.push_back(store->storeObjectsTrans->GetChild(i)->gameObject().name);
    EXPECT_EQ(order, (std::vector<std::string>{"P2", "P1", "P0"}));
}

TEST_F(StoreObjectTest, ALockedSpecialSlotIgnoresAffordabilityUntilUnlocked) {
    testing_support::TempPrefs prefs;
    PartData* wing = Part(PartTypes::Wing, 500, "Wing");
    wing->ItemType = SpecialItems::HumanHead;
    StoreObject* slot = Slot(*wing, true);
    ASSERT_FALSE(slot->SpecialItemOpen());
    // Even when told the part is affordable, a locked slot must not show the inactive panel.
    slot->EnableButton(true);
    EXPECT_TRUE(slot->bottomDeActivePanel->activeSelf() == false);
    EXPECT_FALSE(slot->bottomActivePanel->activeSelf() && slot->bottomDeActivePanel->activeSelf());

    // Unlocking refreshes the panels without another EnableButton call; a price of 500 is beyond
    // the budget of 175, so the inactive one shows.
    slot->RewardedOpenSuccess();
    EXPECT_TRUE(slot->SpecialItemOpen());
    // Not affordable at 175: the panels follow at once.
    EXPECT_FALSE(slot->bottomActivePanel->activeSelf());
    EXPECT_TRUE(slot->bottomDeActivePanel->activeSelf());
    // The unlock survives a restart without any further save.
    prefs.Reopen();
    EXPECT_TRUE(wing->SpecialItemUnlocked());
}

TEST_F(StoreObjectTest, AShelfReachesTheFileInOneSaveWithEverySlotCounted) {
    testing_support::TempPrefs prefs;
    store->partDatas = Catalogue("Regular", 4, false);
    store->storeObjectPrefab = Template(*store->partDatas->Datas[0], false);
    // Writes out whatever the setup left pending, so the difference measured below belongs to
    // Create alone.
    PlayerPrefs::Save();
    const int before = PlayerPrefs::Store().FileWrites();
    store->Create();
    ASSERT_EQ(store->CreatedObjects.size(), 4u);
    EXPECT_EQ(PlayerPrefs::Store().FileWrites() - before, 1);
    EXPECT_FALSE(PlayerPrefs::Store().InTransaction());
    // What the slots counted and sorted is all in the file after a restart.
    std::vector<int> counted, sorted;
    for (auto& slot : store->CreatedObjects) {
        counted.push_back(slot->UsedCount());
        sorted.push_back(slot->GetData()->SetSiblingCount());
    }
    // Once each, and once more for the part the template was made with.
    EXPECT_EQ(std::count(counted.begin(), counted.end(), 1), 3);
    // Part 0 served as the template and then got its own slot, hence the single count of 2 among
    // four.
    EXPECT_EQ(std::count(counted.begin(), counted.end(), 2), 1);
    prefs.Reopen();
    for (size_t i = 0; i < store->CreatedObjects.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(store->CreatedObjects[i]->UsedCount(), counted[i]);
        EXPECT_EQ(store->CreatedObjects[i]->GetData()->SetSiblingCount(), sorted[i]);
    }
}

TEST_F(StoreObjectTest, CanBuyComparesWithThePriceAndMinusOneMeansTheBudget) {
    StoreObject* slot = Slot(*Part(PartTypes::Head, 100, "Head"));
    // Having exactly the price is enough; half a coin less is not.
    EXPECT_TRUE(slot->CanBuy(100));
    EXPECT_FALSE(slot->CanBuy(99.5f));
    SpendTo(100);
    // With -1 the slot checks the spendable gold in place of a given amount, so the same limit
    // holds: 100 buys and 99 does not.
    EXPECT_TRUE(slot->CanBuy(-1));
    SpendTo(99);
    EXPECT_FALSE(slot->CanBuy(-1));
}

}  // namespace
