/*
 * Plays out purchases in the crafting shop by feeding pointer events: a part is picked from its
 * icon, held, and dropped on a point of the body or away from it. Each test then compares the
 * budget, the connected items and the occupied points, which must agree after every drop. The
 * point lists in CraftLib and the gold in BodyUIController are static, so a test that repeats a
 * purchase on one point has to clear the lists between rounds. The tutorial tests at the end add a
 * step that limits which part may go where.
 */
#include <gtest/gtest.h>

#include "core/Data.h"
#include "crafting/CraftLib.h"
#include "crafting/CraftTutorial.h"
#include "platform/input/Input.h"
#include "platform/math/Quaternion.h"
#include "tests/shop/ShopFixture.h"

using engine::GameObject;
using engine::Vector3;

namespace {

class CraftDragControllerTest : public ShopFixture {};

TEST_F(CraftDragControllerTest, APriceEqualToTheBudgetIsAffordableOneMoreIsNot) {
    struct Case {
        float price;
        bool picked;
    };
    for (Case c : {Case{100, true}, Case{101, false}}) {
        SCOPED_TRACE(c.price);
        SpendTo(100);
        PartData* head = Part(PartTypes::Head, c.price, "Head" + std::to_string(int(c.price)));
        EXPECT_EQ(static_cast<bool>(Buy(*Icon(*head), kMid1)), c.picked);
        // The first case leaves its head on the point used by both. Without this clearing, the
        // second could be refused because the point is taken and not because of the price.
        drag->ConnectedItems.clear();
        CraftLib::MidPoints.clear();
    }
}

TEST_F(CraftDragControllerTest, ASecondPurchaseDuringTheCountIsTestedAgainstWhatWillRemain) {
    PartData* first = Part(PartTypes::Head, 100, "First");
    PartData* second = Part(PartTypes::Legs, 100, "Second");
    // The pointer is driven by hand so that the second press can come a few frames after the drop,
    // while the gold counter is still running down.
    engine.input().FeedPointerDown(PointerFor(kMid1));
    engine.Step();
    drag->MouseDown(Icon(*first));
    engine.input().FeedPointerPosition(PointerFor(kMid1));
    engine.RunSeconds(0.2);
    engine.input().FeedPointerUp(PointerFor(kMid1));
    engine.Step();
    engine.Step();
    // The counter still shows most of the old budget, but only 75 will be left.
    ASSERT_GT(BodyUIController::Gold, 100);
    drag->MouseDown(Icon(*second));
    // 175 less 100 leaves 75, so a second part for 100 is refused even though the counter shows
    // more than 100.
    EXPECT_EQ(drag->heldObject(), nullptr);
    engine.RunSeconds(0.6);
    EXPECT_FLOAT_EQ(BodyUIController::Gold, 75);
    EXPECT_GE(BodyUIController::SpendableGold(), 0);
}

TEST_F(CraftDragControllerTest, AttachingChargesAndEnablesTheFight) {
    PartData* legs = Part(PartTypes::Legs, 40, "Legs", 15, 12);
    fight->SetInteractable(true);
    // Turns the button off through the store first, so that finding it on later is the work of the
    // attachment.
    store->EnableFightButton(false);
    engine::Ref<GameObject> part = Buy(*Icon(*legs), kRight1);
    ASSERT_TRUE(part);
    // The bought part alone is listed; its mirrored copy is reached through GetInverse and does
    // not count as a second item.
    ASSERT_EQ(drag->ConnectedItems.size(), 1u);
    EXPECT_EQ(drag->ConnectedItems[0].Get(), part->GetComponent<RagdollHolder>());
    EXPECT_FLOAT_EQ(BodyUIController::Gold, 135);
    EXPECT_TRUE(fight->interactable());
    EXPECT_EQ(part->transform().position().x, -0.5f);
    // The mirrored copy stands on the left point of the same index.
    GameObject* copy = &part->GetComponent<RagdollHolder>()->GetInverse()->gameObject();
    EXPECT_TRUE(copy->activeSelf());
    // The copy keeps the x and y of the point and has z on the other side of the body.
    EXPECT_EQ(copy->transform().position(), (Vector3{-0.5f, -1, 1}));
    EXPECT_EQ(part->tag, "BodyPart");
}

// The hold offset is a share of the screen's height, so a small window does not hold the part
// twice as far from the finger as a phone does.
TEST_F(CraftDragControllerTest, TheHoldOffsetIsTheSameShareOfEveryScreen) {
    for (const auto& [w, h] : {std::pair{1080, 1920}, {540, 960}, {720, 1280}}) {
        engine::Screen::SetSize(w, h);
        // 275 pixels at a height of 1920 become 137.5 at 960 and about 183 at 1280.
        EXPECT_FLOAT_EQ(drag->HoldOffset() / static_cast<float>(h), 275.0f / 1920) << h;
    }
    // The screen size is shared by the whole program, so it is put back for the tests that follow.
    engine::Screen::SetSize(1080, 1920);
}

// While held the part keeps the size it fights at; a bead marks the point it would snap to and
// goes away when the release would throw the part away.
TEST_F(CraftDragControllerTest, TheHeldPartKeepsItsSizeAndShowsWhereItWouldSnap) {
    PartData* head = Part(PartTypes::Head, 40, "Head");
    const Vector3 templateScale = head->PhysicsPrefab->transform().localScale();
    engine.input().FeedPointerDown(PointerFor(kMid1));
    engine.Step();
    drag->MouseDown(Icon(*head));
    engine::Ref<GameObject> held = drag->heldObject();
    ASSERT_TRUE(held);
    EXPECT_EQ(held->transform().localScale(), templateScale);
    engine.input().FeedPointerPosition(PointerFor(kMid1));
    engine.RunSeconds(0.2);
    GameObject* marker = drag->snapMarker();
    ASSERT_NE(marker, nullptr);
    EXPECT_TRUE(marker->activeInHierarchy());
    // Kept by value, since the marker moves and hides again before the comparison at the end.
    const Vector3 shown = marker->transform().position();
    engine.input().FeedPointerPosition(PointerFor(kFar));
    engine.RunSeconds(0.1);
    EXPECT_FALSE(marker->activeInHierarchy());
    engine.input().FeedPointerPosition(PointerFor(kMid1));
    engine.RunSeconds(0.1);
    EXPECT_TRUE(marker->activeInHierarchy());
    engine.input().FeedPointerUp(PointerFor(kMid1));
    engine.RunSeconds(0.6);
    // It lands where the bead was seen.
    ASSERT_EQ(drag->ConnectedItems.size(), 1u);
    // Compared as screen positions to within a pixel, so a difference in depth between bead and
    // part does not count.
    const Vector3 landed = cam->WorldToScreenPoint(held->transform().position());
    const Vector3 bead = cam->WorldToScreenPoint(shown);
    EXPECT_NEAR(landed.x, bead.x, 1.0f);
    EXPECT_NEAR(landed.y, bead.y, 1.0f);
    EXPECT_EQ(held->transform().localScale(), templateScale);
    EXPECT_FALSE(marker->activeInHierarchy());
}

TEST_F(CraftDragControllerTest, ADropOffTheBodyCostsNothing) {
    PartData* head = Part(PartTypes::Head, 40, "Head");
    // The Ref turns false once its object is destroyed, where a plain pointer would be left
    // dangling.
    engine::Ref<GameObject> part = Buy(*Icon(*head), kFar);
    EXPECT_FALSE(part);  // shrunk and destroyed
    EXPECT_TRUE(drag->ConnectedItems.empty());
    EXPECT_FLOAT_EQ(BodyUIController::Gold, 175);
}

TEST_F(CraftDragControllerTest, ALegIsRefusedWhereAnotherLegHoldsThePointButAHeadIsNot) {
    PartData* legs = Part(PartTypes::Legs, 10, "Legs");
    PartData* legs2 = Part(PartTypes::Legs, 10, "Legs2");
    PartData* head = Part(PartTypes::Head, 10, "Head");
    ASSERT_TRUE(Buy(*Icon(*legs), kRight1));
    // Only the placement's own list still holds point 2 (index 1's neighbours are 0 and 2).
    CraftLib::RightPoints.clear();
    // At 10 each the parts are far below the budget, so only the occupied point can be the reason
    // for the refusal.
    EXPECT_FALSE(Buy(*Icon(*legs2), kRight2));
    EXPECT_EQ(drag->ConnectedItems.size(), 1u);
    EXPECT_TRUE(Buy(*Icon(*head), kMid2));
    EXPECT_EQ(drag->ConnectedItems.size(), 2u);
}

TEST_F(CraftDragControllerTest, ReattachingIsFreeAndDroppingOffRefundsOnce) {
    PartData* legs = Part(PartTypes::Legs, 40, "Legs");
    engine::Ref<GameObject> part = Buy(*Icon(*legs), kRight1);
    ASSERT_TRUE(part);
    ASSERT_TRUE(part->GetComponent<CraftDragPrefab>()->canTakenBack);

    Move(*part, {1.5f, -1.3f, -1});
    // 175 less 40, as after the purchase: moving the part neither charges again nor refunds.
    EXPECT_FLOAT_EQ(BodyUIController::Gold, 135);
    EXPECT_EQ(part->transform().position().x, 1.5f);
    // The new point 3 with its neighbour 2. What the old place at point 1 held, namely 0, 1 and 2,
    // must be given up, or points 0 and 1 would stay blocked with nothing on them.
    EXPECT_EQ(CraftLib::RightPoints, (std::vector<int>{3, 2}));
    ASSERT_EQ(drag->ConnectedItems.size(), 1u);

    Move(*part, kFar);
    EXPECT_FLOAT_EQ(BodyUIController::Gold, 175);
    EXPECT_TRUE(drag->ConnectedItems.empty());
    EXPECT_TRUE(CraftLib::RightPoints.empty());
    // The last part is gone, so there is nothing left to fight with.
    EXPECT_FALSE(fight->interactable());
    // Time for a second refund to show itself: the gold would then rise to 215.
    engine.RunSeconds(0.5);
    EXPECT_FLOAT_EQ(BodyUIController::Gold, 175);
}

TEST_F(CraftDragControllerTest, WingsSnapToTheNearestQuarterTurn) {
    struct Case {
        float x, snapped;
    };
    int n = 0;
    // 100 is 10 from 90 and 80 from 180; 140 is 40 from 180 and 50 from 90; 30 is nearer to 0 than
    // to 90.
    for (Case c : {Case{100, 90}, Case{140, 180}, Case{30, 0}}) {
        SCOPED_TRACE(c.x);
        PartData* wing = Part(PartTypes::Wing, 1, "Wing" + std::to_string(n++));
        wing->craftBlockRotation = true;
        wing->craftOverrideRot = {c.x, 0, 0};
        CraftLib::RightPoints.clear();
        engine::Ref<GameObject> part = Buy(*Icon(*wing), kRight1);
        ASSERT_TRUE(part);
        // Measures the angle between the two rotations, because different Euler angles can
        // describe the same rotation and comparing them number by number could fail for no reason.
        EXPECT_LT(engine::Quaternion::Angle(part->transform().rotation(),
                                            engine::Quaternion::Euler(c.snapped, 0, 0)),
                  0.5f);
        drag->ConnectedItems.clear();
    }
}

TEST_F(CraftDragControllerTest, TheFarCameraFollowsPartsThatAskForIt) {
    PartData* tail = Part(PartTypes::Tail, 10, "Tail");
    tail->useAwayCamera = true;
    engine::Ref<GameObject> part = Buy(*Icon(*tail), kMid1);
    ASSERT_TRUE(part);
    EXPECT_TRUE(drag->awayCamera());
    Move(*part, kFar);
    // The camera goes back when the part that asked for it leaves the body, not just when another
    // part is picked.
    EXPECT_FALSE(drag->awayCamera());
}

TEST_F(CraftDragControllerTest, TakingAPartBackGivesItThePositionTheLatestAttachmentHad) {
    PartData* a = Part(PartTypes::Head, 10, "A");
    PartData* b = Part(PartTypes::Legs, 10, "B");
    a->SetSiblingCount(1);
    b->SetSiblingCount(2);
    Data::SetLastSibling(100);
    engine::Ref<GameObject> partA = Buy(*Icon(*a), kMid1);
    // Creating B's slot moves B on to 100 (its third level), A's slot already happened.
    StoreItemIcon* iconB = Icon(*b);
    // Read after the slot is made, which moves B, and before B is bought, so it is the position B
    // had on being attached. Called without an argument, SetSiblingCount returns the position.
    const int bBefore = b->SetSiblingCount();
    ASSERT_TRUE(Buy(*iconB, kRight2));
    ASSERT_TRUE(partA);
    Move(*partA, kFar);
    EXPECT_EQ(a->SetSiblingCount(), bBefore);
}

// Brings the tutorial to its first legs step before each test. Points 2, 0 and 1 belong to the
// first legs, the second legs and the head in turn.
class CraftTutorialDragTest : public CraftDragControllerTest {
  protected:
    CraftTutorial* tutorial = nullptr;
    CraftTutorialDragTest() {
        // Set before the tutorial is created, so that it finds the first level when it starts.
        Data::SetLevelShow(1);
        tutorial = GameObject::Create("Tutorial")->AddComponent<CraftTutorial>();
        tutorial->firstLegPointIndex = {2};
        tutorial->secondLegPointIndex = {0};
        tutorial->headPointIndex = {1};
        engine.Step();
        tutorial->NextPart();  // body clicked
        tutorial->NextPart();  // body confirmed: first legs
        drag->SetBody(body);
    }
};

TEST_F(CraftTutorialDragTest, OnlyTheStepsPointsAccept) {
    ASSERT_TRUE(drag->isTutorial());
    ASSERT_EQ(tutorial->currentStep(), 1);
    PartData* legs = Part(PartTypes::Legs, 10, "Legs");
    PartData* head = Part(PartTypes::Head, 10, "Head");
    // Listed for the second legs only, and a head at its own index during the legs step.
    EXPECT_FALSE(Buy(*Icon(*legs), {-1.5f, -1.3f, -1}));
    EXPECT_FALSE(Buy(*Icon(*head), kMid1));
    // Both refused drops gave their price back in full or never took it.
    EXPECT_FLOAT_EQ(BodyUIController::Gold, 175);
    EXPECT_TRUE(Buy(*Icon(*legs), kRight2));
    EXPECT_EQ(tutorial->currentStep(), 2);
}

}  // namespace

// Heads and legs number their points separately, so one index in both lists names two points.
TEST_F(CraftTutorialDragTest, AStepTakesOnlyItsKindOfPartWhenIndexesAreShared) {
    // Replaces the fixture's lists after the tutorial has started, so they have to be read when a
    // part is dropped and not copied at the start. Index 1 now stands for a leg point as well as a
    // head point.
    tutorial->firstLegPointIndex = {1};
    tutorial->secondLegPointIndex = {3};
    tutorial->headPointIndex = {1};
    PartData* legs = Part(PartTypes::Legs, 10, "Legs");
    PartData* arms = Part(PartTypes::Arms, 10, "Arms");
    PartData* head = Part(PartTypes::Head, 10, "Head");
    const Vector3 right3{1.5f, -1.3f, -1}, mid3{1.5f, 1.3f, 0};
    struct Drop {
        PartData* part;
        Vector3 at;
        int stepAfter;
    };
    // Each row is tried in the step the row before it left. At step 1 the head is refused at its
    // own point 1, arms at the right point and legs at the wrong one; legs at point 1 move on to
    // step 2. Legs at point 3 then lead to step 3 and the head at middle point 1 to step 4, after
    // which another head is refused.
    const Drop drops[] = {
        {head, kMid1, 1},   {arms, kRight1, 1}, {legs, right3, 1}, {legs, kRight1, 2},
        {head, kMid1, 2},   {legs, kRight1, 2}, {legs, right3, 3}, {legs, kRight2, 3},
        {arms, kRight2, 3}, {head, kMid2, 3},   {head, kMid1, 4},  {head, mid3, 4},
    };
    float spent = 0;
    for (const Drop& d : drops) {
        SCOPED_TRACE(d.part->_name + " to step " + std::to_string(d.stepAfter));
        // A drop is accepted exactly when it moves the step on, so one column gives both
        // expectations.
        const bool advances = tutorial->currentStep() != d.stepAfter;
        EXPECT_EQ(static_cast<bool>(Buy(*Icon(*d.part), d.at)), advances);
        EXPECT_EQ(tutorial->currentStep(), d.stepAfter);
        // Three of the twelve drops are accepted at 10 each, so the gold ends at 145.
        if (advances) spent += 10;
        EXPECT_FLOAT_EQ(BodyUIController::Gold, 175 - spent);
    }
}
