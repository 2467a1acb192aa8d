/*
 * Follows pointer input from the screen to the component that receives it: which element is hit,
 * which handler gets the event, and in what order. Tests place overlapping elements and send
 * presses through the fixture's Click, Down, MoveTo and Up, or feed the engine's input directly
 * and step. They then look at click counters or at gEvents, where Recorder components write name
 * and event. What is hit depends on draw order, canvas groups, masks, raycast targets and enabled
 * state, so many tests change one of these and press the same point again.
 */
#include "UiFixture.h"
#include "platform/ui/DrawList.h"

using namespace engine;
using namespace engine::uitest;

namespace {

using Events = std::vector<std::string>;

// Writes events and updates into one list, so their order within a frame can be read off.
class Probe : public Behaviour, public IPointerDownHandler {
    COMPONENT(Probe)
  public:
    void OnPointerDown(const PointerEventData&) override { order.push_back("down"); }
    void Update() override { order.push_back("update"); }
    std::vector<std::string> order;
};

TEST_F(UiTest, ClickGoesToTheTopMostElement) {
    int below = 0, above = 0;
    MakeButton("Below", {500, 500}, {200, 200}, &below);
    Button* top = MakeButton("Above", {550, 550}, {200, 200}, &above);

    Click({560, 560});  // inside both: the later sibling draws on top
    EXPECT_EQ(below, 0);
    EXPECT_EQ(above, 1);

    // Drawing order alone decides: Below spans 400 to 600 and Above 450 to 650, so 560 is in both,
    // and the button drawn later takes the click.
    top->transform().SetAsFirstSibling();
    Click({560, 560});
    EXPECT_EQ(below, 1);
    EXPECT_EQ(above, 1);

    Click({420, 420});  // only the lower one is there
    EXPECT_EQ(below, 2);
}

TEST_F(UiTest, ChildrenDrawOverTheirParentAndHigherCanvasesOverLower) {
    int parentClicks = 0, childClicks = 0, overlayClicks = 0;
    Button* parent = MakeButton("Parent", {500, 500}, {400, 400}, &parentClicks);
    MakeButton("Child", {500, 500}, {100, 100}, &childClicks, &parent->gameObject());
    Click({500, 500});
    EXPECT_EQ(childClicks, 1);
    EXPECT_EQ(parentClicks, 0);

    // A second canvas created earlier in the hierarchy but with a higher order wins.
    GameObject* overlay = GameObject::Create("Overlay");
    // By hierarchy order alone this canvas would lie underneath, so its win below can only come
    // from the sorting order.
    overlay->transform().SetAsFirstSibling();
    overlay->AddComponent<Canvas>()->SetSortingOrder(5);
    MakeButton("Blocker", {500, 500}, {300, 300}, &overlayClicks, overlay);
    Click({500, 500});
    EXPECT_EQ(overlayClicks, 1);
    EXPECT_EQ(childClicks, 1);

    overlay->GetComponent<Canvas>()->SetEnabled(false);
    Click({500, 500});
    EXPECT_EQ(childClicks, 2);
}

// A disabled canvas inside another hides its whole subtree from the pointer and the draw list,
// and only its subtree: the element beside it and the one under it stay.
TEST_F(UiTest, ADisabledNestedCanvasTakesItsSubtreeOutOfHitsAndDraws) {
    int below = 0, nested = 0, beside = 0;
    MakeButton("Below", {500, 500}, {300, 300}, &below);
    GameObject* sub = Element("Sub", {500, 500}, {200, 200});
    Canvas* subCanvas = sub->AddComponent<Canvas>();
    MakeButton("Nested", {500, 500}, {100, 100}, &nested, sub);
    MakeButton("Beside", {900, 500}, {100, 100}, &beside);

    Click({500, 500});
    EXPECT_EQ(nested, 1);
    // Below, Sub, Nested and Beside. Sub's own image sits on the same object as the nested canvas
    // and goes with it.
    const size_t shown = BuildDrawList().size();

    subCanvas->SetEnabled(false);
    Click({500, 500});
    Click({900, 500});
    EXPECT_EQ(nested, 1);
    // The second press at the same point now falls through to the button underneath.
    EXPECT_EQ(below, 1);
    EXPECT_EQ(beside, 1);
    EXPECT_EQ(BuildDrawList().size(), shown - 2) << "the sub canvas' image and its button's";
}

// A full-screen panel over a button, with a canvas group on the panel.
class GroupedPanel : public UiTest {
  protected:
    // The order matters: Below is created first, so the later Panel covers it, and Inner is drawn
    // over both. The point 540, 300 lies in all three, so the group's settings alone decide who
    // gets the click.
    GroupedPanel() {
        MakeButton("Below", {540, 300}, {300, 120}, &belowClicks);
        panel = Element("Panel", {540, 960}, {1080, 1920});
        group = panel->AddComponent<CanvasGroup>();
        inner = MakeButton("Inner", {540, 300}, {200, 100}, &innerClicks, panel);
    }
    int belowClicks = 0, innerClicks = 0;
    GameObject* panel;
    CanvasGroup* group;
    Button* inner;
};

TEST_F(GroupedPanel, NonBlockingGroupLetsTheClickThroughToTheElementBelow) {
    Click({540, 300});
    EXPECT_EQ(innerClicks, 1);
    EXPECT_EQ(belowClicks, 0);

    group->SetBlocksRaycasts(false);
    Click({540, 300});
    EXPECT_EQ(innerClicks, 1);
    EXPECT_EQ(belowClicks, 1);
    // At 1500 there is only the panel, which no longer blocks; at 300 the button underneath is
    // still hit.
    EXPECT_FALSE(EventSystem::current().IsPointerOverGameObject({540, 1500}));
    EXPECT_TRUE(EventSystem::current().IsPointerOverGameObject({540, 300}));
}

TEST_F(GroupedPanel, NonInteractableGroupStopsTheButtonAndStillCatchesTheTouch) {
    group->SetInteractable(false);
    Click({540, 300});
    EXPECT_EQ(innerClicks, 0);
    EXPECT_EQ(belowClicks, 0);  // the touch was caught above it
    EXPECT_FALSE(inner->IsInteractable());

    group->SetInteractable(true);
    Click({540, 300});
    EXPECT_EQ(innerClicks, 1);
}

// Alpha 0 takes an element out of the draw list but not out of hit testing. Otherwise the press
// would pass through to the button below.
TEST_F(GroupedPanel, InvisibleButBlockingPanelHoldsInputOffWhileItFadesIn) {
    group->SetAlpha(0);
    group->SetInteractable(false);
    Click({540, 300});
    EXPECT_EQ(innerClicks + belowClicks, 0);
}

TEST_F(GroupedPanel, GroupIgnoringItsParentsRestoresInputBelowIt) {
    group->SetBlocksRaycasts(false);
    group->SetInteractable(false);
    // The new group blocks raycasts and is interactable by default. As it ignores its parents, the
    // panel's two false values do not reach Inner, which catches the click before Below.
    CanvasGroup* own = inner->gameObject().AddComponent<CanvasGroup>();
    own->SetIgnoreParentGroups(true);
    Click({540, 300});
    EXPECT_EQ(innerClicks, 1);
    EXPECT_EQ(belowClicks, 0);
}

TEST_F(UiTest, EventsBubbleToTheNearestAncestorWithAHandler) {
    GameObject* card = Element("Card", {300, 300}, {300, 300});
    card->AddComponent<Recorder>();
    GameObject* icon = Element("Icon", {300, 300}, {100, 100}, card);
    Click({300, 300});
    // The icon is what gets hit but has no handler, so its parent receives the whole sequence,
    // each event once. Exit comes last because lifting the finger takes the pointer away.
    EXPECT_EQ(gEvents, (Events{"Card:enter", "Card:down", "Card:up", "Card:click", "Card:exit"}));

    // A graphic that is no raycast target is not there for the pointer at all.
    gEvents.clear();
    icon->GetComponent<Image>()->SetRaycastTarget(false);
    // Both have to be switched off: with only the icon's flag cleared, the card's own image would
    // still be hit at this point.
    card->GetComponent<Image>()->SetRaycastTarget(false);
    Click({300, 300});
    EXPECT_TRUE(gEvents.empty());
    EXPECT_FALSE(EventSystem::current().IsPointerOverGameObject({300, 300}));
}

TEST_F(UiTest, ReleaseOnAnotherElementIsNoClick) {
    Element("A", {200, 200}, {100, 100})->AddComponent<Recorder>();
    Element("B", {600, 200}, {100, 100})->AddComponent<Recorder>();
    Down({200, 200});
    MoveTo({600, 200});
    Up({600, 200});
    // The release goes to A, which took the press, though the pointer is over B; a click needs
    // both on the same element. B then gets its exit as the pointer leaves.
    EXPECT_EQ(gEvents, (Events{"A:enter", "A:down", "A:exit", "B:enter", "A:up", "B:exit"}));
}

TEST_F(UiTest, PressAndReleaseInOneFrameClicks) {
    int clicks = 0;
    MakeButton("B", {200, 200}, {100, 100}, &clicks);
    // Both are fed before a single step, so the press must not be lost behind the release.
    engine.input().FeedPointerDown({200, 200});
    engine.input().FeedPointerUp({200, 200});
    engine.Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, MaskHidesChildrenOutsideItFromThePointer) {
    int clicks = 0;
    GameObject* window = Element("Window", {500, 500}, {200, 200});
    window->AddComponent<Mask>();
    MakeButton("Spill", {500, 700}, {100, 400}, &clicks, window);  // reaches 500..900
    Click({500, 800});
    EXPECT_EQ(clicks, 0);
    // The window spans 400 to 600, so 550 is within both it and the spilling button, while 800 is
    // in the button alone.
    Click({500, 550});
    EXPECT_EQ(clicks, 1);
    window->GetComponent<Mask>()->SetEnabled(false);
    Click({500, 800});
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiTest, InactiveAndDisabledElementsAreNotHit) {
    int clicks = 0;
    Button* b = MakeButton("B", {200, 200}, {100, 100}, &clicks);
    b->gameObject().SetActive(false);
    Click({200, 200});
    b->gameObject().SetActive(true);
    // The button itself stays enabled, but it is its image that gets hit, so without the image
    // there is no click.
    b->GetComponent<Image>()->SetEnabled(false);
    Click({200, 200});
    EXPECT_EQ(clicks, 0);
    b->GetComponent<Image>()->SetEnabled(true);
    Click({200, 200});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, HitTestsFollowTheScreenScale) {
    Screen::SetSize(540, 960);  // half the reference: one unit is half a pixel
    int clicks = 0;
    Button* b = MakeButton("B", {540, 960}, {100, 100}, &clicks);
    // Canvas point 540, 960 is at pixel 270, 480. Pixel 540, 960 in turn is canvas point 1080,
    // 1920, far outside the button.
    EXPECT_TRUE(
        RectTransform::RectangleContainsScreenPoint(*b->GetComponent<RectTransform>(), {270, 480}));
    EXPECT_FALSE(
        RectTransform::RectangleContainsScreenPoint(*b->GetComponent<RectTransform>(), {540, 960}));
    Click({270, 480});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, PointerEventsArriveBeforeUpdate) {
    Probe* probe = Element("P", {100, 100}, {50, 50})->AddComponent<Probe>();
    engine.Step();
    // Drops what the first step recorded, so the list holds just the frame of the press.
    probe->order.clear();
    Down({100, 100});
    EXPECT_EQ(probe->order, (Events{"down", "update"}));
}

}  // namespace

namespace {

TEST_F(UiTest, HandlersMayDestroyWhatTheyWereDeliveredTo) {
    // A click that tears down its own panel at once; the release's exit must not reach it.
    GameObject* panel = Element("Panel", {300, 300}, {400, 400});
    panel->AddComponent<Recorder>();
    int clicks = 0;
    Button* close = MakeButton("Close", {300, 300}, {100, 100}, &clicks, panel);
    // The panel is the button's parent, so the button is destroyed while its own click is still
    // being delivered.
    close->onClick().AddListener([panel] { Object::DestroyImmediate(panel); });
    Click({300, 300});
    EXPECT_EQ(clicks, 1);
    // The button handles the press itself, so the panel saw only the enter; its exit must be
    // dropped, as the panel no longer exists.
    EXPECT_EQ(gEvents, (Events{"Panel:enter"}));
    EXPECT_FALSE(EventSystem::current().IsPointerOverGameObject({300, 300}));
    Click({300, 300});  // nothing left to press
    EXPECT_EQ(clicks, 1);
}

}  // namespace

namespace {

// The walk may keep what it learnt of the tree between presses: every change to the tree after
// a first press must still decide the next one.
TEST_F(UiTest, HitsFollowChangesToTheTreeBetweenPresses) {
    const Vector2 at{500, 500};
    GameObject* a = Element("A", at, {200, 200});
    GameObject* b = Element("B", at, {200, 200});
    GameObject* window = Element("Window", {900, 900}, {100, 100});
    window->AddComponent<Mask>();
    // Asks directly, with no engine step between a change and the query, so a kept walk must
    // notice the change by itself.
    auto top = [&]() -> std::string {
        const auto hits = EventSystem::current().RaycastAll(at);
        return hits.empty() ? "" : hits.front().gameObject->name;
    };
    EXPECT_EQ(top(), "B");

    b->transform().SetAsFirstSibling();
    EXPECT_EQ(top(), "A") << "re-ordered";

    a->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    EXPECT_EQ(top(), "B") << "a group added to the top element";

    GameObject* plain = GameObject::Create("Plain", &canvasObject->transform());
    RectTransform::Of(*plain).SetSize({200, 200});
    plain->transform().SetPosition({at.x, at.y, 0});
    EXPECT_EQ(top(), "B") << "an object without a graphic";
    plain->AddComponent<Image>();
    EXPECT_EQ(top(), "Plain") << "a graphic added later";

    Object::DestroyImmediate(plain->GetComponent<Image>());
    EXPECT_EQ(top(), "B") << "its graphic destroyed";

    b->transform().SetParent(&window->transform());
    // A still lies at this point, but its group lets the pointer through, so nothing is hit.
    EXPECT_EQ(top(), "") << "moved under a mask that does not reach the point";

    Element("C", at, {50, 50}, a);
    EXPECT_EQ(top(), "") << "a new child of a non-blocking group";
    a->GetComponent<CanvasGroup>()->SetEnabled(false);
    // With the group disabled A and its child block again, and the child is drawn on top.
    EXPECT_EQ(top(), "C");
    a->SetActive(false);
    EXPECT_EQ(top(), "");
}

}  // namespace
