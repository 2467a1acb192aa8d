// Typed text through the window's own SDL events: it reaches the game only while the game has a
// text entry open, which is also what brings up a phone's keyboard.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "tests/app/DrawFixture.h"

namespace apptest {
namespace {

class TextEntry : public DrawTest {
  protected:
    static void PushText(const char* text) {
        SDL_Event ev{};
        ev.type = SDL_TEXTINPUT;
        ev.text.timestamp = SDL_GetTicks();
        SDL_strlcpy(ev.text.text, text, sizeof ev.text.text);
        SDL_PushEvent(&ev);
    }
    void Pump() {
        app::WindowEvents events;
        window->Pump(engine, events);
        engine.input().Sample();
    }
};

TEST_F(TextEntry, TypedTextReachesAnOpenEntryForOneFrameAndIsOffOtherwise) {
    engine.input().SetTextWanted(true);
    Pump();
    ASSERT_TRUE(SDL_IsTextInputActive());
    PushText("k7");
    PushText("Q");
    Pump();
    EXPECT_EQ(engine::Input::inputString(), "k7Q");
    Pump();
    EXPECT_EQ(engine::Input::inputString(), "") << "text is read once, on the frame it came";

    engine.input().SetTextWanted(false);
    Pump();
    EXPECT_FALSE(SDL_IsTextInputActive());
    PushText("x");
    Pump();
    EXPECT_EQ(engine::Input::inputString(), "") << "text came with no entry open";
}

}  // namespace
}  // namespace apptest
