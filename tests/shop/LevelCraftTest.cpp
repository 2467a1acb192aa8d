// A whole crafting screen of level 2 from the shipped content, driven only through the pointer:
// body choice, purchases, a take-back, the budget and the stat totals.
#include <gtest/gtest.h>

#include <cmath>

#include "core/Data.h"
#include "crafting/CraftDragController.h"
#include "crafting/CraftDragPrefab.h"
#include "crafting/CraftLib.h"
#include "crafting/CustomCursor.h"
#include "platform/camera/Camera.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "rewards/IncomePlusser.h"
#include "scenes/GameLoader.h"
#include "shop/BodyUIController.h"
#include "shop/CraftBodyController.h"
#include "shop/StoreItemIcon.h"
#include "shop/StoreObject.h"
#include "shop/StoreObjectController.h"
#include "tests/shop/LevelSceneFixture.h"

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

class LevelCraftTest : public LevelSceneFixture {
  protected:
    CraftDragController& Drag() { return *CraftDragController::Instance; }

    // Where the finger must be for the held part to sit on `world`.
    Vector2 Over(Vector3 world) {
        const Vector3 s = engine::Camera::main()->WorldToScreenPoint(world);
        return {s.x, s.y - Drag().HoldOffset()};
    }

    // Press at `from`, slide to `to` and lift there.
    void DragPointer(Vector2 from, Vector2 to) {
        engine.input().FeedPointerDown(from);
        engine.Step();
        for (int i = 1; i <= 10; ++i) {
            engine.input().FeedPointerPosition(from + (to - from) * (static_cast<float>(i) / 10));
            engine.Step();
        }
        engine.RunSeconds(0.2);
        engine.input().FeedPointerUp(to);
        engine.RunSeconds(0.8);
    }

    StoreObject* SlotOf(PartTypes kind, const StoreObject* other = nullptr) {
        for (auto& s : StoreObjectController::Instance->CreatedObjects)
            if (s && s.Get() != other && s->GetData()->_partType == kind && !s->isSpecialItem)
                return s.Get();
        return nullptr;
    }

    // Drags a slot's icon onto a body point; returns the new attachment or null.
    RagdollHolder* Buy(StoreObject& slot, Vector3 point) {
        const size_t before = Drag().ConnectedItems.size();
        DragPointer(Centre(slot.icon->gameObject()), Over(point));
        if (Drag().ConnectedItems.size() != before + 1) return nullptr;
        return Drag().ConnectedItems.back().Get();
    }

    static int Shown(engine::TextLabel* label) { return std::stoi(label->text()); }
};

TEST_F(LevelCraftTest, BuildingAndUndoingACreatureKeepsBudgetTotalsAndPartsInStep) {
    Load(2);
    // The cursor and the income badge come with every level canvas; no income bonus is stored.
    ASSERT_TRUE(CustomCursor::Instance);
    EXPECT_FALSE(GameObject::FindObjectOfType<IncomePlusser>(true)->gameObject().activeSelf());

    // Pick the giraffe instead of the stored frog, then confirm.
    Tap(Centre(*GameObject::Find("Canvas/BodySelectPanel/BodyList/Viewport/Content/Card0")));
    EXPECT_EQ(static_cast<int>(Data::CurrentBodyType()), 0);
    Tap(Centre(*GameObject::Find("Canvas/BodySelectPanel/NextButton")));
    ASSERT_EQ(GameManager::CurrentPhase, Phases::Crafting);
    engine.RunSeconds(1.0);
    Body* body = Drag().body.Get();
    ASSERT_TRUE(body);
    EXPECT_EQ(body, GameObject::FindObjectOfType<CraftBodyController>()->GetBody());

    StoreObject* legs = SlotOf(PartTypes::Legs);
    StoreObject* head = SlotOf(PartTypes::Head);
    StoreObject* tail = SlotOf(PartTypes::Tail);
    ASSERT_TRUE(legs && head && tail);
    const PartData& l = *legs->GetData();
    const PartData& h = *head->GetData();
    const PartData& t = *tail->GetData();

    RagdollHolder* legsOn = Buy(*legs, CraftLib::GetRightPointFromIndex(*body, 0));
    ASSERT_TRUE(legsOn);
    RagdollHolder* headOn = Buy(*head, CraftLib::GetMidPointFromIndex(*body, 0));
    ASSERT_TRUE(headOn);
    RagdollHolder* tailOn = Buy(*tail, CraftLib::GetMidPointFromIndex(*body, 1));
    ASSERT_TRUE(tailOn);
    ASSERT_EQ(Drag().ConnectedItems.size(), 3u);
    EXPECT_EQ(Drag().ConnectedItems[0]->partData.Get(), &l);
    EXPECT_EQ(Drag().ConnectedItems[1]->partData.Get(), &h);
    EXPECT_EQ(Drag().ConnectedItems[2]->partData.Get(), &t);

    const float spent = l._price + h._price + t._price;
    BodyUIController* hud = BodyUIController::Instance.Get();
    engine.RunSeconds(3);  // floating numbers land after 1 s, then the labels count by 2
    EXPECT_FLOAT_EQ(BodyUIController::Gold, BodyUIController::StartGold - spent);
    EXPECT_EQ(Shown(hud->GoldCounter.Get()), static_cast<int>(BodyUIController::StartGold - spent));
    const float health = 2 * (l._health + h._health + t._health);
    const float power = l._damage + h._damage + t._damage;
    EXPECT_EQ(Shown(hud->_totalHealth.Get()), static_cast<int>(health));
    EXPECT_EQ(Shown(hud->_totalDamage.Get()), static_cast<int>(power));

    // Drag the legs off the body, well above it: they are thrown away and their price comes
    // back. (A head aimed in from below rests inside the torso, where no press reaches it.)
    const engine::Collider* legsCollider = legsOn->GetComponentInChildren<engine::Collider>();
    ASSERT_TRUE(legsCollider);
    // Pressed where the legs show: a point of them that the torso does not hide from the camera.
    const engine::Bounds b = legsCollider->bounds();
    Vector3 at = b.center;
    bool seen = false;
    for (const Vector3 k : {Vector3{0, 0, 0}, Vector3{0, -0.5f, 0}, Vector3{0, 0.5f, 0},
                            Vector3{-0.5f, 0, 0}, Vector3{0.5f, 0, 0}, Vector3{0, 0, -0.5f}}) {
        const Vector3 p = b.center + Vector3::Scale(b.extents, k);
        engine::RaycastHit hit;
        const Vector3 ps = engine::Camera::main()->WorldToScreenPoint(p);
        if (engine::Physics::Raycast(engine::Camera::main()->ScreenPointToRay({ps.x, ps.y, 0}), hit,
                                     100, engine::Physics::AllLayers,
                                     engine::QueryTriggerInteraction::Collide) &&
            hit.collider == legsCollider) {
            at = p;
            seen = true;
            break;
        }
    }
    ASSERT_TRUE(seen) << "the placed legs show somewhere";
    const Vector3 s = engine::Camera::main()->WorldToScreenPoint(at);
    const Vector3 away = at + Vector3{0, 6, 0};
    DragPointer({s.x, s.y}, Over(away));
    engine.RunSeconds(3);
    ASSERT_EQ(Drag().ConnectedItems.size(), 2u);
    EXPECT_EQ(Drag().ConnectedItems[0]->partData.Get(), &h);
    EXPECT_EQ(Drag().ConnectedItems[1]->partData.Get(), &t);
    const float left = BodyUIController::StartGold - h._price - t._price;
    EXPECT_FLOAT_EQ(BodyUIController::Gold, left);
    EXPECT_EQ(Shown(hud->GoldCounter.Get()), static_cast<int>(left));
    EXPECT_EQ(Shown(hud->_totalHealth.Get()), static_cast<int>(2 * (h._health + t._health)));
    EXPECT_EQ(Shown(hud->_totalDamage.Get()), static_cast<int>(h._damage + t._damage));

    // The legs can be bought again from their slot, at their point, for their price once more.
    ASSERT_TRUE(Buy(*legs, CraftLib::GetRightPointFromIndex(*body, 0)));
    engine.RunSeconds(3);
    EXPECT_FLOAT_EQ(BodyUIController::Gold, BodyUIController::StartGold - spent);
    EXPECT_EQ(Shown(hud->_totalHealth.Get()), static_cast<int>(health));

    // The cursor followed the finger, in canvas units, and stayed where it was lifted.
    const engine::Canvas* canvas = engine::Canvas::RootOf(CustomCursor::Instance->gameObject());
    ASSERT_TRUE(canvas);
    const Vector2 lifted = canvas->ScreenToCanvas(Over(CraftLib::GetRightPointFromIndex(*body, 0)));
    const Vector3 cursorAt = CustomCursor::Instance->transform().position();
    EXPECT_NEAR(cursorAt.x, lifted.x + CustomCursor::Instance->Offset.x, 0.5f);
    EXPECT_NEAR(cursorAt.y, lifted.y + CustomCursor::Instance->Offset.y, 0.5f);
    // Sitting under the finger, it must never be what a press lands on.
    const Vector2 under = canvas->CanvasToScreen({cursorAt.x, cursorAt.y});
    for (const auto& hit : engine::EventSystem::current().RaycastAll(under))
        EXPECT_FALSE(hit.gameObject->transform().IsChildOf(CustomCursor::Instance->transform()))
            << hit.gameObject->name;
}

TEST_F(LevelCraftTest, TheIncomeBadgeShowsARunningBonusOnTheLevelCanvas) {
    Data::SetIncomeUpperLeftCount(1);
    Data::SetIncomeUpperTakenCount(4);
    Data::SetIncomeUpperAmount(12.6f);
    Load(2);
    IncomePlusser* badge = GameObject::FindObjectOfType<IncomePlusser>(true);
    ASSERT_TRUE(badge && badge->tmp && badge->fillImage);
    EXPECT_TRUE(badge->gameObject().activeInHierarchy());
    EXPECT_EQ(badge->tmp->text(), "+13");
    EXPECT_FLOAT_EQ(badge->fillImage->fillAmount(), 0.25f);
}

}  // namespace
