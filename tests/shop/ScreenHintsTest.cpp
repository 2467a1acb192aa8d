// The new-body announcement and the on-screen cursor.
#include <gtest/gtest.h>

#include "core/Data.h"
#include "crafting/CustomCursor.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "shop/NewBodyUnlocked.h"
#include "tests/core/GameFixture.h"

using engine::GameObject;

namespace {

class ScreenHintsTest : public GameFixture {};

TEST_F(ScreenHintsTest, TheNewestBodyIsAnnouncedOnceAndTheFlagCleared) {
    // The maximum is one past the index of the newest body: with 3 stored, picture 2 is the one
    // that must show, and pictures 0, 1 and 3 must be off.
    Data::SetUsableBodyMaxIndex(3);
    Data::SetOpenNewBodyUnlocked(true);
    auto* go = GameObject::Create("Announcement");
    auto* announcement = go->AddComponent<NewBodyUnlocked>();
    for (int i = 0; i < 4; ++i)
        announcement->Bodies.push_back(
            &GameObject::Create("Picture" + std::to_string(i), &go->transform())->transform());
    // The pictures are already in the list, because this first step both picks one and clears the
    // flag.
    engine.Step();
    EXPECT_FALSE(Data::OpenNewBodyUnlocked());
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(announcement->Bodies[static_cast<size_t>(i)]->gameObject().activeSelf(), i == 2);
    engine::CanvasGroup* group = go->GetComponent<engine::CanvasGroup>();
    ASSERT_TRUE(group);
    // The fade is caught halfway at 0.3 s and must be complete by 0.7 s, when the group also takes
    // input.
    engine.RunSeconds(0.3);
    EXPECT_GT(group->alpha(), 0.0f);
    EXPECT_LT(group->alpha(), 1.0f);
    engine.RunSeconds(0.4);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    EXPECT_TRUE(group->interactable());

    // The next crafting scene has nothing to announce.
    auto* next = GameObject::Create("Next")->AddComponent<NewBodyUnlocked>();
    // It gets the same pictures, so only the cleared flag can keep its group at alpha 0 for the
    // whole second.
    next->Bodies = announcement->Bodies;
    engine.RunSeconds(1);
    EXPECT_FLOAT_EQ(next->GetComponent<engine::CanvasGroup>()->alpha(), 0.0f);
}

TEST_F(ScreenHintsTest, TheCursorFollowsAPressedPointerAndShrinksWhileHeld) {
    auto* canvasObject = GameObject::Create("Canvas");
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    auto* go = GameObject::Create("Cursor", &canvasObject->transform());
    auto* cursor = go->AddComponent<CustomCursor>();
    // The offset is added in canvas units: a press at (300, 400) puts the cursor at (310, 380).
    cursor->Offset = {10, -20, 0};
    engine.Step();
    const engine::Vector2 at{300, 400};
    // Input takes screen positions, so the canvas point is converted first; the checks below read
    // canvas units again.
    engine.input().FeedPointerDown(canvas->CanvasToScreen(at));
    engine.RunSeconds(0.3);
    EXPECT_NEAR(go->transform().position().x, 310, 0.01f);
    EXPECT_NEAR(go->transform().position().y, 380, 0.01f);
    EXPECT_NEAR(go->transform().localScale().x, 0.85f, 0.001f);
    engine.input().FeedPointerUp(canvas->CanvasToScreen(at));
    engine.RunSeconds(0.3);
    EXPECT_NEAR(go->transform().localScale().x, 1.0f, 0.001f);
    // Released, it stays where it was.
    engine.input().FeedPointerPosition(canvas->CanvasToScreen({800, 900}));
    // Following the released pointer would put x at 810, so 310 shows that the move was ignored.
    engine.RunSeconds(0.1);
    EXPECT_NEAR(go->transform().position().x, 310, 0.01f);
}

}  // namespace
