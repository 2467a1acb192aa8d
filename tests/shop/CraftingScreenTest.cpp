// A level's crafting screen from the shipped content, driven only through the pointer.
#include <gtest/gtest.h>

#include "core/Data.h"
#include "crafting/CraftDragController.h"
#include "crafting/CraftLib.h"
#include "crafting/CraftTutorial.h"
#include "platform/camera/Camera.h"
#include "platform/input/Input.h"
#include "platform/ui/RectTransform.h"
#include "scenes/GameLoader.h"
#include "shop/BodyUIController.h"
#include "shop/StoreItemIcon.h"
#include "shop/StoreObject.h"
#include "shop/StoreObjectController.h"
#include "tests/shop/LevelSceneFixture.h"

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

// The parameter is the level number. Level 1 runs with the tutorial, which adds a tap at the start
// and a step check at the end.
class CraftingScreenTest : public LevelSceneFixture, public ::testing::WithParamInterface<int> {};

TEST_P(CraftingScreenTest, ALegPartDraggedFromTheBarAttachesAndIsCharged) {
    const int level = GetParam();
    Load(level);
    if (level == 1) {
        // The tutorial waits for a body to be picked before it shows the next button.
        Tap(Centre(*GameObject::Find("Canvas/BodySelectPanel/BodyList/Viewport/Content/Card1")));
    }
    Tap(Centre(*GameObject::Find("Canvas/BodySelectPanel/NextButton")));
    ASSERT_EQ(GameManager::CurrentPhase, Phases::Crafting);
    engine.RunSeconds(1.0);  // the crafting view's camera blend

    StoreObjectController* store = StoreObjectController::Instance.Get();
    ASSERT_TRUE(store);
    // Takes the first legs slot in the bar and skips empty entries.
    StoreObject* slot = nullptr;
    for (auto& s : store->CreatedObjects)
        if (s && s->GetData()->_partType == PartTypes::Legs) {
            slot = s.Get();
            break;
        }
    ASSERT_TRUE(slot);
    // Fighting is locked while nothing is attached; the same button is checked again after the
    // drop.
    EXPECT_FALSE(store->fightButton->interactable());

    CraftDragController* drag = CraftDragController::Instance.Get();
    ASSERT_TRUE(drag && drag->body);
    // Right point 0 is where the tutorial asks for the first legs.
    const Vector3 point = CraftLib::GetRightPointFromIndex(*drag->body, 0);
    const Vector3 screen = engine::Camera::main()->WorldToScreenPoint(point);
    // A held part floats HoldOffset above the finger, so the finger aims that much lower. With a
    // point at y 900 and an offset of 150, it goes to 750.
    const Vector2 over{screen.x, screen.y - drag->HoldOffset()};

    engine.input().FeedPointerDown(Centre(slot->icon->gameObject()));
    engine.Step();
    ASSERT_TRUE(drag->heldObject());
    // Slides in tenths with a frame after each, so the drag code sees a moving pointer and not one
    // jump.
    for (int i = 1; i <= 10; ++i) {
        engine.input().FeedPointerPosition(Centre(slot->icon->gameObject()) +
                                           (over - Centre(slot->icon->gameObject())) *
                                               (static_cast<float>(i) / 10));
        engine.Step();
    }
    // Holds still over the point before lifting, then allows 0.8 s for the part to attach and the
    // price to be counted off.
    engine.RunSeconds(0.2);
    engine.input().FeedPointerUp(over);
    engine.RunSeconds(0.8);

    ASSERT_EQ(drag->ConnectedItems.size(), 1u);
    // The attached part must share the slot's own data object, not merely equal values.
    EXPECT_EQ(drag->ConnectedItems[0]->partData.Get(), slot->GetData());
    EXPECT_FLOAT_EQ(BodyUIController::Gold, BodyUIController::StartGold - slot->GetData()->_price);
    EXPECT_TRUE(store->fightButton->interactable());
    if (level == 1) {
        EXPECT_EQ(GameObject::FindObjectOfType<CraftTutorial>()->currentStep(), 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, CraftingScreenTest, ::testing::Values(1, 2));

}  // namespace
