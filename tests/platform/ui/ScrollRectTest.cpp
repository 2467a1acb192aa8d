#include "UiFixture.h"
#include "platform/ui/ScrollRect.h"

using namespace engine;
using namespace engine::uitest;

namespace {

// A shop-bar-like view: a 600 x 200 window at x 240..840, y 900..1100, holding a 1500-wide
// strip whose left edge starts at the window's left edge, with a button on it.
class ScrollTest : public UiTest {
  protected:
    ScrollTest() {
        GameObject* view = Element("View", {540, 1000}, {600, 200});
        scroll = view->AddComponent<ScrollRect>();
        GameObject* strip = GameObject::Create("Content", &view->transform());
        content = &RectTransform::Of(*strip);
        content->SetPivot({0, 0.5f});
        content->SetSize({1500, 200});
        strip->transform().SetPosition({240, 1000, 0});
        scroll->SetContent(content);
        slot = MakeButton("Slot", {340, 1000}, {100, 100}, &clicks, strip);
    }
    float ContentX() const { return content->transform().position().x; }
    void DragBy(Vector2 from, Vector2 delta) {
        Down(from);
        MoveTo(from + delta * 0.5f);
        MoveTo(from + delta);
        Up(from + delta);
    }

    ScrollRect* scroll;
    RectTransform* content;
    Button* slot;
    int clicks = 0;
};

TEST_F(ScrollTest, DraggingMovesTheContentOnTheAllowedAxes) {
    scroll->SetVertical(false);
    DragBy({700, 1000}, {-200, 40});
    // One to one with the pointer, from the move that crossed the drag threshold on.
    EXPECT_FLOAT_EQ(ContentX(), 240 - 200);
    EXPECT_FLOAT_EQ(content->transform().position().y, 1000);
}

TEST_F(ScrollTest, DragTakesThePressOverSoTheButtonGetsNoClick) {
    DragBy({340, 1000}, {-200, 0});
    EXPECT_EQ(clicks, 0);
    EXPECT_FLOAT_EQ(ContentX(), 240 - 200);
    const Vector3 moved = slot->transform().position();
    EXPECT_FLOAT_EQ(moved.x, 140);
    Click({moved.x, moved.y});
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollTest, DisabledScrollViewStaysStillAndLetsTheButtonClick) {
    scroll->SetEnabled(false);
    DragBy({340, 1000}, {-30, 0});
    EXPECT_FLOAT_EQ(ContentX(), 240);
    EXPECT_EQ(clicks, 1);  // released on the button that took the press

    // Switched off in the middle of a drag, it stops following even once back on.
    scroll->SetEnabled(true);
    Down({700, 1000});
    MoveTo({650, 1000});
    scroll->SetEnabled(false);
    MoveTo({600, 1000});
    scroll->SetEnabled(true);
    MoveTo({550, 1000});
    Up({550, 1000});
    EXPECT_FLOAT_EQ(ContentX(), 240 - 50);  // the one move made while it was on
}

TEST_F(ScrollTest, ClampedContentKeepsCoveringTheWindow) {
    DragBy({700, 1000}, {400, 0});  // past the start
    EXPECT_FLOAT_EQ(ContentX(), 240);
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0);
    scroll->ScrollBy({-5000, 0});  // past the end: right edges meet
    EXPECT_FLOAT_EQ(ContentX() + 1500, 840);
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 1);
    scroll->SetHorizontalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(ContentX(), 240 - 450);

    scroll->SetHorizontal(false);
    scroll->ScrollBy({-100, 0});
    EXPECT_FLOAT_EQ(ContentX(), 240 - 450);
}

}  // namespace
