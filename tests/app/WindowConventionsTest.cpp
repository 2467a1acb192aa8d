// The desktop window's conventions, through real SDL events on the offscreen driver: the 9:16
// view between bars at any window size, pointer mapping on high-density displays, F11 for full
// screen, and a minimised window saving the settings store.
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "app/render/Viewport.h"
#include "platform/input/Input.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/app/DrawFixture.h"

namespace apptest {
namespace {

TEST(ViewportTest, ThePortraitViewIsTheLargestCentred9By16Rect) {
    const struct {
        int w, h;
        app::ViewRect view;
    } cases[] = {
        {540, 960, {0, 0, 540, 960}},       // the default window
        {1280, 1024, {352, 0, 576, 1024}},  // landscape: bars left and right
        {540, 1200, {0, 120, 540, 960}},    // taller than 9:16: bars above and below
        {3840, 2160, {1312, 0, 1215, 2160}},
        {0, 0, {0, 0, 1, 1}},  // a minimised window still has a view to draw into
    };
    for (const auto& c : cases) EXPECT_EQ(app::FitPortrait(c.w, c.h), c.view) << c.w << "x" << c.h;
}

TEST(ViewportTest, WindowPointsMapToDrawablePixelsOfTheView) {
    const struct {
        engine::Vector2 window;
        int ww, wh, dw, dh;
        engine::Vector2 screen;
    } cases[] = {
        // one drawable pixel per point
        {{270, 480}, 540, 960, 540, 960, {270, 480}},
        {{0, 960}, 540, 960, 540, 960, {0, 0}},
        // a high-density display: two drawable pixels per point, the same place on the view
        {{270, 480}, 540, 960, 1080, 1920, {540, 960}},
        {{540, 0}, 540, 960, 1080, 1920, {1080, 1920}},
        // landscape at 2x: the view starts 352 drawable pixels in; the bar lies left of it
        {{320, 256}, 640, 512, 1280, 1024, {288, 512}},
        {{100, 256}, 640, 512, 1280, 1024, {-152, 512}},
    };
    for (const auto& c : cases) {
        const engine::Vector2 s = app::WindowToScreen(c.window, c.ww, c.wh, c.dw, c.dh);
        EXPECT_FLOAT_EQ(s.x, c.screen.x) << c.window.x << "," << c.window.y << " in " << c.ww;
        EXPECT_FLOAT_EQ(s.y, c.screen.y) << c.window.x << "," << c.window.y << " in " << c.ww;
    }
}

class WindowConventions : public DrawTest {
  protected:
    static SDL_Window* Sdl() { return SDL_GL_GetCurrentWindow(); }
    void Push(SDL_Event ev) {
        ev.common.timestamp = SDL_GetTicks();
        ASSERT_EQ(SDL_PushEvent(&ev), 1) << SDL_GetError();
    }
    void PushKey(SDL_Keycode key) {
        for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event ev{};
            ev.type = type;
            ev.key.keysym.sym = key;
            Push(ev);
        }
    }
    void PushClick(int x, int y) {
        for (const Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event ev{};
            ev.type = type;
            ev.button.button = SDL_BUTTON_LEFT;
            ev.button.x = x;
            ev.button.y = y;
            Push(ev);
        }
    }
    // Hands the queued events to the engine, and samples them as a frame would.
    void Pump() {
        app::WindowEvents events;
        window->Pump(engine, events);
        engine.input().Sample();
    }
};

TEST_F(WindowConventions, F11SwitchesFullScreenOnAndOff) {
    ASSERT_FALSE(window->fullscreen());
    PushKey(SDLK_F11);
    Pump();
    EXPECT_TRUE(window->fullscreen());
    EXPECT_TRUE(SDL_GetWindowFlags(Sdl()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    PushKey(SDLK_F11);
    Pump();
    EXPECT_FALSE(window->fullscreen());
}

TEST_F(WindowConventions, AResizedWindowKeepsTheViewAt9By16BetweenBars) {
    SDL_SetWindowSize(Sdl(), 800, 600);
    Pump();
    int pw = 0, ph = 0;
    window->PointSize(pw, ph);
    ASSERT_EQ(pw, 800);
    ASSERT_EQ(ph, 600);
    // The engine's screen is the view, not the window.
    EXPECT_EQ(engine::Screen::width(), 338);
    EXPECT_EQ(engine::Screen::height(), 600);

    Draw();
    ASSERT_EQ(width, 800);
    const int left = (800 - 338) / 2;
    for (const int y : {5, 300, 595}) {
        EXPECT_LT(At(left / 2, y).brightness(), 90) << "the left bar at " << y;
        EXPECT_LT(At(800 - left / 2, y).brightness(), 90) << "the right bar at " << y;
        EXPECT_GT(At(400, y).brightness(), 300) << "the view at " << y;
    }

    // A click in the window's middle lands in the view's middle; one on a bar, outside it.
    PushClick(400, 300);
    Pump();
    EXPECT_NEAR(engine.input().pointer().x, 169, 1);
    EXPECT_NEAR(engine.input().pointer().y, 300, 1);
    PushClick(20, 300);
    Pump();
    EXPECT_LT(engine.input().pointer().x, 0);
}

TEST_F(WindowConventions, AMinimisedWindowSavesWhatTheGameWrote) {
    std::string dir = (std::filesystem::temp_directory_path() / "chimera-win-XXXXXX").string();
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    const std::filesystem::path file = std::filesystem::path(dir) / "prefs.sqlite";
    engine::PlayerPrefs::Open(file);
    engine::PlayerPrefs::SetInt("Level", 7);
    SDL_Event ev{};
    ev.type = SDL_WINDOWEVENT;
    ev.window.event = SDL_WINDOWEVENT_MINIMIZED;
    Push(ev);
    Pump();
    EXPECT_FALSE(engine::PlayerPrefs::Store().HasUnsavedChanges());
    engine::PlayerPrefs::Open(file);  // as a phone that ended the app in the background
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Level", 1), 7);
    engine::PlayerPrefs::Close();
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace apptest
