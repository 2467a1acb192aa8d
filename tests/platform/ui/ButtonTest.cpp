/*
 * Tests UI events and the buttons that raise them. Listeners added in code and calls bound in a
 * scene share one event but are removed by different rules, and a press reaches both. The button
 * tests use the fixture's pointer helpers and step frames where a tint changes without an event.
 */
#include "UiFixture.h"

using namespace engine;
using namespace engine::uitest;

namespace {

TEST(UIEvent, ListenersRunInOrderAndCanBeRemovedById) {
    UIEvent event;
    std::string calls;
    const int a = event.AddListener([&] { calls += "a"; });
    const int b = event.AddListener([&] { calls += "b"; });
    EXPECT_NE(a, b);
    event.Invoke();
    EXPECT_EQ(calls, "ab");

    EXPECT_TRUE(event.RemoveListener(a));
    // The id is spent after its first removal, so a second attempt returns false and leaves b's
    // listener alone.
    EXPECT_FALSE(event.RemoveListener(a));
    event.Invoke();
    EXPECT_EQ(calls, "abb");

    event.RemoveAllListeners();
    event.AddListener([&] { calls += "c"; });
    event.Invoke();
    EXPECT_EQ(calls, "abbc");
    EXPECT_EQ(event.listenerCount(), 1);
}

TEST(UIEvent, ChangesMadeDuringInvokeApplyFromTheNextOne) {
    UIEvent event;
    int first = 0, added = 0;
    event.AddListener([&] {
        ++first;
        // Clears the list while it is being invoked. The second listener still runs, giving first
        // = 2, and the one added here waits for the next Invoke.
        event.RemoveAllListeners();
        event.AddListener([&] { ++added; });
    });
    event.AddListener([&] { ++first; });
    event.Invoke();
    EXPECT_EQ(first, 2);
    EXPECT_EQ(added, 0);
    event.Invoke();
    EXPECT_EQ(added, 1);
}

// Takes scene-bound calls by message name, with or without an argument.
class Receiver : public Behaviour, public IUICallTarget {
    COMPONENT(Receiver)
  public:
    // Notes each message, even one it then refuses by returning false.
    bool HandleMessage(std::string_view m) override {
        got.emplace_back(m);
        return m == "Win_Next_Clicked";
    }
    bool HandleCall(std::string_view m, std::string_view arg) override {
        // A call without an argument is refused and not noted, so it can only appear in `got`
        // through HandleMessage.
        if (arg.empty()) return false;
        got.push_back(std::string(m) + "(" + std::string(arg) + ")");
        return true;
    }
    std::vector<std::string> got;
};

TEST_F(UiTest, SceneBoundCallsSurviveRemoveAllListenersAndReachTheirTarget) {
    int clicks = 0;
    Button* b = MakeButton("Next", {200, 200}, {100, 100}, &clicks);
    Receiver* r = GameObject::Create("Manager")->AddComponent<Receiver>();
    b->onClick().AddCall({r, "Win_Next_Clicked", ""});
    b->onClick().AddCall({r, "OnClick", "3"});
    // Drops the listener that counts clicks but keeps the two bound calls, so the click below
    // reaches only the receiver.
    b->onClick().RemoveAllListeners();
    Click({200, 200});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(r->got, (std::vector<std::string>{"Win_Next_Clicked", "OnClick(3)"}));

    LogCapture log;
    Object::DestroyImmediate(&r->gameObject());
    // The event still holds calls to the destroyed receiver; pressing must log a warning instead
    // of using it.
    b->Press();
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "UI call \"OnClick\" on a destroyed object"));
}

TEST_F(UiTest, ButtonTintsItsTargetByState) {
    int clicks = 0;
    Button* b = MakeButton("B", {200, 200}, {100, 100}, &clicks);
    Image* image = b->GetComponent<Image>();
    ColorBlock colors;
    colors.normalColor = {1, 1, 1, 1};
    colors.pressedColor = {0.5f, 0.5f, 0.5f, 1};
    colors.disabledColor = {1, 0, 0, 0.5f};
    b->SetColors(colors);
    // Differs from every state colour, so a tint written into the image's own colour would be
    // caught by the last check.
    image->SetColor({0, 1, 0, 1});

    engine.Step();
    EXPECT_EQ(image->tint(), colors.normalColor);
    Down({200, 200});
    EXPECT_EQ(b->state(), Button::State::Pressed);
    EXPECT_EQ(image->tint(), colors.pressedColor);
    Up({200, 200});
    EXPECT_EQ(image->tint(), colors.normalColor);
    EXPECT_EQ(clicks, 1);

    b->SetInteractable(false);
    EXPECT_EQ(image->tint(), colors.disabledColor);
    // A disabled button ignores the click, so the count stays at 1.
    Click({200, 200});
    EXPECT_EQ(clicks, 1);
    b->SetInteractable(true);

    // A group above switching interactable off raises no event; the next frame shows it.
    auto* group = canvasObject->AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    engine.Step();
    EXPECT_EQ(image->tint(), colors.disabledColor);
    // Nor do the group's setters and its switch, which leave the hierarchy as it was.
    group->SetInteractable(true);
    engine.Step();
    EXPECT_EQ(image->tint(), colors.normalColor);
    group->SetInput(false);
    engine.Step();
    EXPECT_EQ(image->tint(), colors.disabledColor);
    // A disabled group no longer applies, so the button returns to normal although the group's
    // input is still off.
    group->SetEnabled(false);
    engine.Step();
    EXPECT_EQ(image->tint(), colors.normalColor);
    group->SetEnabled(true);
    engine.Step();
    EXPECT_EQ(image->tint(), colors.disabledColor);
    // The image's own colour is untouched by all of this.
    EXPECT_EQ(image->color(), (Color{0, 1, 0, 1}));
}

TEST_F(UiTest, ButtonPressFromCodeHonoursInteractable) {
    int clicks = 0;
    Button* b = MakeButton("B", {200, 200}, {100, 100}, &clicks);
    b->Press();
    b->SetInteractable(false);
    // Press from code obeys the same switch as the pointer, so only the first of the two calls
    // counts.
    b->Press();
    EXPECT_EQ(clicks, 1);
}

}  // namespace
