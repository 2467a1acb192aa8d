/*
 * Checks how cells and icons agree on whether a drop is allowed, using physics triggers and no
 * loaded scene. Icons overlap a row of four cells; contacts are noted on the icon, cells recolour,
 * and CanPlaced gives the verdict. Block makes the covered cells keep an icon and UnBlock lets
 * them go. Contacts and colours lag behind movement, so a test settles after placing or moving an
 * icon and before asking.
 */
#include <gtest/gtest.h>

#include "crafting/Case2D.h"
#include "crafting/Case2DOutBlocker.h"
#include "crafting/CaseBlocker2D.h"
#include "platform/physics/Collider2D.h"
#include "tests/shop/ShopFixture.h"

using engine::GameObject;
using engine::Vector3;

namespace {

const engine::Color kFree{1, 1, 1, 1}, kCovered{0, 1, 0, 1}, kConflict{1, 0, 0, 1};

class PlacementZonesTest : public ShopFixture {
  protected:
    std::vector<Case2D*> cells;

    PlacementZonesTest() {
        // Indexes 0, 1 and 2 are free, covered and conflict; 3 to 5 repeat them.
        hud->CaseColors = {kFree, kCovered, kConflict, kFree, kCovered, kConflict};
        GameObject::Create("GameManager")->AddComponent<GameManager>();
        for (int i = 0; i < 4; ++i) {
            auto* go = GameObject::Create("Cell");
            // Centres 10 apart with a width of 10 make the cells touch: -5 to 5, 5 to 15, 15 to 25
            // and 25 to 35.
            go->transform().SetPosition({static_cast<float>(i) * 10, 0, 0});
            go->AddComponent<engine::Image>();
            auto* trigger = go->AddComponent<engine::BoxCollider2D>();
            trigger->isTrigger = true;
            trigger->size = {10, 10};
            cells.push_back(go->AddComponent<Case2D>());
        }
        engine.Step();
    }

    CaseBlocker2D* Icon(Vector3 at, float width) {
        auto* go = GameObject::Create("Icon");
        go->tag = "BodyPart";
        go->transform().SetPosition(at);
        go->AddComponent<engine::BoxCollider2D>()->size = {width, 4};
        return go->AddComponent<CaseBlocker2D>();
    }

    // Long enough for contacts and cell colours to catch up; 0.05 s is not, as the last test
    // shows.
    void Settle() { engine.RunSeconds(0.25); }
    engine::Color ColourOf(int i) const { return cells[i]->_image->color(); }
};

TEST_F(PlacementZonesTest, AnIconNeedsTwoFreeCells) {
    CaseBlocker2D* small = Icon({0, 0, 0}, 4);
    Settle();
    EXPECT_EQ(small->_cases.size(), 1u);
    EXPECT_FALSE(small->CanPlaced());
    engine::Object::DestroyImmediate(&small->gameObject());

    // Centred at 10 and 16 wide, it spans 2 to 18.
    CaseBlocker2D* wide = Icon({10, 0, 0}, 16);  // covers cells 0, 1 and 2
    Settle();
    EXPECT_EQ(wide->_cases.size(), 3u);
    EXPECT_TRUE(wide->CanPlaced());
    EXPECT_EQ(ColourOf(1), kCovered);
    EXPECT_EQ(ColourOf(3), kFree);
}

TEST_F(PlacementZonesTest, APlacedIconHoldsItsCellsAgainstASecondOne) {
    CaseBlocker2D* placed = Icon({5, 0, 0}, 6);  // cells 0 and 1
    Settle();
    // Block comes after settling, because it holds the cells the icon is already touching.
    placed->Block();
    CaseBlocker2D* second = Icon({15, 0, 0}, 6);  // cells 1 and 2
    Settle();
    EXPECT_TRUE(cells[1]->IsBlocked());
    EXPECT_EQ(ColourOf(1), kConflict);
    EXPECT_FALSE(second->CanPlaced());
    second->transform().SetPosition({25, 0, 0});  // cells 2 and 3
    Settle();
    EXPECT_TRUE(second->CanPlaced());
    // With the second icon gone, cell 1 returns to covered, not free, since the placed icon still
    // holds it.
    EXPECT_EQ(ColourOf(1), kCovered);
}

TEST_F(PlacementZonesTest, AnIconThatDoesNotDisagreeNeverConflicts) {
    CaseBlocker2D* placed = Icon({5, 0, 0}, 6);
    Settle();
    placed->Block();
    CaseBlocker2D* friendly = Icon({15, 0, 0}, 6);
    friendly->UseDontDisagree = true;
    Settle();
    EXPECT_FALSE(cells[1]->IsBlocked());
    EXPECT_EQ(ColourOf(1), kCovered);
    EXPECT_TRUE(friendly->CanPlaced());
}

TEST_F(PlacementZonesTest, AnOutOfBoundsZoneForbidsTheDropUntilLeft) {
    auto* zone = GameObject::Create("Out");
    zone->transform().SetPosition({40, 0, 0});
    auto* trigger = zone->AddComponent<engine::BoxCollider2D>();
    trigger->isTrigger = true;
    trigger->size = {10, 10};
    zone->AddComponent<Case2DOutBlocker>();
    // Spans 29 to 37, across the edge at 35 where cell 3 ends and the zone begins.
    CaseBlocker2D* icon = Icon({33, 0, 0}, 8);  // cells 3 and the zone
    Settle();
    EXPECT_TRUE(icon->DontAllowBuy);
    EXPECT_FALSE(icon->CanPlaced());
    icon->transform().SetPosition({15, 0, 0});
    Settle();
    EXPECT_TRUE(icon->CanPlaced());
}

TEST_F(PlacementZonesTest, APickedUpIconIsDroppedByTheCellsItLeft) {
    CaseBlocker2D* icon = Icon({5, 0, 0}, 6);
    Settle();
    icon->Block();
    icon->transform().SetPosition({25, 0, 0});  // moved while placed: the cells keep it
    Settle();
    EXPECT_EQ(ColourOf(0), kCovered);
    icon->UnBlock();
    engine.RunSeconds(0.05);
    // Released cells notice the departure with a delay: still covered after 0.05 s, free by 0.25
    // s.
    EXPECT_EQ(ColourOf(0), kCovered);
    engine.RunSeconds(0.2);
    EXPECT_EQ(ColourOf(0), kFree);
    EXPECT_EQ(ColourOf(1), kFree);
}

}  // namespace
