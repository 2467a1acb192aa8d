// The flat icon-placement path from the shipped PlacementTest scene, driven only by the pointer:
// icons picked from the bar follow the finger and are dropped over the cell grid.
#include <gtest/gtest.h>

#include "crafting/Body2D.h"
#include "crafting/Case2D.h"
#include "crafting/CaseBlocker2D.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/GameLoader.h"
#include "shop/BodyUIController.h"
#include "shop/StoreItemIcon.h"
#include "shop/StoreObject.h"
#include "shop/StoreObjectController.h"
#include "tests/core/GameFixture.h"

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

// Loads the shipped scene, passes the body selection panel and leaves the test in the store with
// its icons laid out. Drags then go through pointer events: a world position is mapped to the
// screen, the pointer presses, moves in steps and lets go, and the waits give the icon and the
// cells time to react.
class PlacementSceneTest : public GameFixture {
  protected:
    scenes::GameContent content;
    StoreObjectController* store = nullptr;
    Body2D* body = nullptr;
    engine::Canvas* canvas = nullptr;

    void SetUp() override {
        const scenes::ContentError err = content.Load(engine, scenes::DefaultContentDir());
        // A fatal failure in SetUp keeps the test body from running, so tests can use store, body
        // and canvas without checking them again.
        ASSERT_TRUE(err.ok()) << err.Text();
        // Not in the level order, so it is played on its own.
        engine.SetBuildList({content.content().SceneDefinitionFor("PlacementTest")});
        engine.LoadSceneNow(0);
        engine.RunSeconds(0.3);
        canvas = GameObject::FindObjectOfType<engine::Canvas>();
        body = GameObject::FindObjectOfType<Body2D>();
        ASSERT_TRUE(canvas && body);
        Tap(Centre(*GameObject::Find("Canvas/BodySelectPanel/NextButton")));
        store = StoreObjectController::Instance.Get();
        ASSERT_TRUE(store);
        ASSERT_GE(store->CreatedObjects.size(), 3u);
    }

    Vector2 Screen(Vector3 world) const { return canvas->CanvasToScreen({world.x, world.y}); }
    // WorldRect gives a corner and a size, so half the size is added before mapping to the screen.
    Vector2 Centre(GameObject& go) const {
        const auto r = engine::RectTransform::Of(go).WorldRect();
        return Screen({r.x + r.width / 2, r.y + r.height / 2, 0});
    }
    Vector3 PointAt(int i) const { return body->Points[static_cast<size_t>(i)]->position(); }

    void Tap(Vector2 at) {
        engine.input().FeedPointerDown(at);
        engine.Step();
        engine.input().FeedPointerUp(at);
        engine.RunSeconds(0.7);
    }

    // Falls back to slot 0 when no slot has the type, so a caller must check the type of the slot
    // it gets.
    size_t SlotOf(PartType type) const {
        for (size_t i = 0; i < store->CreatedObjects.size(); ++i)
            if (store->CreatedObjects[i]->GetData()->_type == type) return i;
        return 0;
    }

    // Presses the icon resting in slot `n`, drags it over snap point `point` and lets go there.
    StoreItemIcon* DropOn(size_t n, int point, float zAngle = -1) {
        return Drag(*store->CreatedObjects[n]->icon, Screen(PointAt(point)), zAngle);
    }
    // Returns the icon that was pressed, because after a purchase the slot already holds another
    // one. A negative zAngle leaves the rotation alone; otherwise it is set while the icon is
    // held, so that the release acts on it.
    StoreItemIcon* Drag(StoreItemIcon& target, Vector2 to, float zAngle = -1) {
        StoreItemIcon* icon = &target;
        const Vector2 from = Centre(icon->gameObject());
        engine.input().FeedPointerDown(from);
        engine.RunSeconds(0.2);  // the pick-up grows the icon first
        if (zAngle >= 0) icon->transform().SetEulerAngles({0, 0, zAngle});
        // Ten equal steps, the last landing on the target, carry the icon across the cells as a
        // finger would instead of jumping.
        for (int i = 1; i <= 10; ++i) {
            engine.input().FeedPointerPosition(from + (to - from) * (static_cast<float>(i) / 10));
            engine.Step();
        }
        engine.RunSeconds(0.2);  // let the cells see the icon where it now is
        engine.input().FeedPointerUp(to);
        engine.RunSeconds(0.8);
        return icon;
    }

    std::vector<Case2D*> CellsCoveredBy(StoreItemIcon& icon) {
        std::vector<Case2D*> out;
        // An entry can be empty, so it is tested before use.
        for (const auto& c : icon.GetComponent<CaseBlocker2D>()->_cases)
            if (c) out.push_back(c.Get());
        return out;
    }
    static engine::Color Colour(int id) {
        return BodyUIController::Instance->CaseColors[static_cast<size_t>(id)];
    }
};

TEST_F(PlacementSceneTest, AnIconDroppedOverFreeCellsIsChargedAndHoldsThem) {
    // Read before the drop, because the drop puts a replacement in the slot.
    const float price = store->CreatedObjects[0]->normalPrice;
    StoreItemIcon* icon = DropOn(0, 0);
    EXPECT_TRUE(icon->isBoughted());
    EXPECT_NEAR(icon->transform().position().x, PointAt(0).x, 0.01f);
    EXPECT_FLOAT_EQ(BodyUIController::Gold, BodyUIController::StartGold - price);
    ASSERT_EQ(body->ConnectedParts.size(), 1u);
    // A replacement rests in the slot.
    EXPECT_NE(store->CreatedObjects[0]->icon.Get(), icon);

    const auto cells = CellsCoveredBy(*icon);
    ASSERT_EQ(cells.size(), 4u);
    for (Case2D* cell : cells) {
        EXPECT_TRUE(cell->_Freezed);
        EXPECT_EQ(cell->_image->color(), Colour(1));
    }
}

TEST_F(PlacementSceneTest, ADropOverCellsAnotherIconHoldsIsRefused) {
    DropOn(0, 0);
    // Gold after the first purchase is the baseline that the refused second drop must leave
    // unchanged.
    const float gold = BodyUIController::Gold;
    // Point 2 straddles the cells of point 0 and free ones.
    StoreItemIcon* second = DropOn(1, 2);
    EXPECT_FALSE(second->isBoughted());
    EXPECT_FLOAT_EQ(BodyUIController::Gold, gold);
    EXPECT_EQ(body->ConnectedParts.size(), 1u);
    // A refused icon goes back under its own slot, which is why the next drop from slot 1 picks up
    // the same one.
    EXPECT_EQ(second->transform().parent(), &store->CreatedObjects[1]->transform());

    // The same icon on cells of its own is taken.
    second = DropOn(1, 1);
    EXPECT_TRUE(second->isBoughted());
    EXPECT_EQ(body->ConnectedParts.size(), 2u);
}

TEST_F(PlacementSceneTest, TheOutOfBoundsStripRefusesADrop) {
    // A drop at point 3 touches the strip, so neither gold nor the connected parts may change.
    StoreItemIcon* icon = DropOn(0, 3);
    EXPECT_FALSE(icon->isBoughted());
    EXPECT_FALSE(icon->GetComponent<CaseBlocker2D>()->DontAllowBuy);  // it left the strip again
    EXPECT_FLOAT_EQ(BodyUIController::Gold, BodyUIController::StartGold);
    EXPECT_TRUE(body->ConnectedParts.empty());
}

TEST_F(PlacementSceneTest, LegsSettleOnAQuarterTurn) {
    const size_t legs = SlotOf(PartType::Leg);
    ASSERT_EQ(store->CreatedObjects[legs]->GetData()->_type, PartType::Leg);
    struct Case {
        float z, expected;
    };
    // 130 is 40 from 90 and 50 from 180, so it settles on 90; for 140 it is the reverse. The tie
    // at 45 goes down to 0, and 270 is already a quarter turn.
    for (const Case c : {Case{130, 90}, Case{140, 180}, Case{45, 0}, Case{270, 270}}) {
        StoreItemIcon* icon = DropOn(legs, 0, c.z);
        ASSERT_TRUE(icon->isBoughted()) << c.z;
        EXPECT_NEAR(icon->transform().eulerAngles().z, c.expected, 0.01f) << c.z;
        // Taken back off, so the next case finds the cells free again.
        Drag(*icon, Screen({540, 1700, 0}));
        engine.RunSeconds(0.5);
    }
}

TEST_F(PlacementSceneTest, ABoughtIconDroppedOffTheBodyIsRefundedAndGoneAfterAThirdOfASecond) {
    StoreItemIcon* icon = DropOn(0, 0);
    ASSERT_TRUE(icon->isBoughted());
    // The Ref turns false once the object is destroyed, which a plain pointer could not show.
    engine::Ref<GameObject> placed(&icon->gameObject());
    const Vector2 from = Centre(icon->gameObject());
    const Vector2 away = Screen({540, 1700, 0});
    // The drag is written out here because Drag waits 0.8 s after the release, which would run
    // past the moment of removal.
    engine.input().FeedPointerDown(from);
    engine.RunSeconds(0.2);
    engine.input().FeedPointerPosition(away);
    engine.Step();
    engine.input().FeedPointerUp(away);
    engine.Step();
    // One frame plus 0.3 s is about 0.32 s, just short of a third of a second; the next 0.1 s
    // crosses it.
    engine.RunSeconds(0.3);
    EXPECT_TRUE(placed);
    engine.RunSeconds(0.1);
    EXPECT_FALSE(placed);
    engine.RunSeconds(0.5);
    EXPECT_FLOAT_EQ(BodyUIController::Gold, BodyUIController::StartGold);
    EXPECT_TRUE(body->ConnectedParts.empty());
    for (Case2D* cell : GameObject::FindObjectsOfType<Case2D>()) EXPECT_FALSE(cell->_Freezed);
}

TEST_F(PlacementSceneTest, AnUnboughtIconDroppedOffTheBodyWigglesBackToItsRestPose) {
    StoreObject& slot = *store->CreatedObjects[0];
    StoreItemIcon* icon = slot.icon.Get();
    Drag(*icon, Screen({540, 1700, 0}));
    // Together with the 0.8 s that Drag waits after the release, this leaves 1.8 s for the return
    // movement to finish.
    engine.RunSeconds(1.0);
    EXPECT_FALSE(icon->isBoughted());
    EXPECT_EQ(icon->transform().parent(), &slot.transform());
    const Vector3 p = icon->transform().localPosition();
    EXPECT_NEAR(p.x, slot.originalLocalPosition.x, 0.01f);
    EXPECT_NEAR(p.y, slot.originalLocalPosition.y, 0.01f);
    EXPECT_NEAR(icon->transform().eulerAngles().z, slot.originalEuler.z, 0.01f);
    EXPECT_NEAR(icon->transform().localScale().x, slot.originalScale.x, 0.001f);
    EXPECT_FALSE(BodyUIController::Dragging);
}

}  // namespace
