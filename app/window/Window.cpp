/*
 * Opens an SDL window with an OpenGL ES context and translates its events for the engine. Once a
 * frame the pump drains SDL's queue: pointer positions are converted from window points to the
 * game's screen, keys are mapped to engine codes, and focus or minimise changes become focus and
 * pause calls. It finishes by setting the engine's screen size, so the tick that follows works
 * with the window as it now is. Opening must succeed before anything else is used, as the other
 * methods rely on the window it made.
 */
#include "app/window/Window.h"

#include <SDL.h>

#include <cstdlib>

#include "app/render/AdOverlay.h"
#include "app/render/Viewport.h"
#include "platform/prefs/PlayerPrefs.h"

namespace app {
namespace {

// A minimised or backgrounded app may be ended without ever seeing a quit: what the game wrote
// is saved as it goes away.
void GoneAway(engine::Engine& engine) {
    // The pause comes before the save, so anything the game writes in answer to being paused is
    // saved too.
    engine.SetApplicationPaused(true);
    engine::PlayerPrefs::Save();
}

}  // namespace

// Kept sizes of 0 mean that the screen follows the window. primaryFinger means something only
// while fingerDown is true, and minimised remembers that a pause was sent, so that only a matching
// restore lifts it.
struct Window::Impl {
    int keptWidth = 0, keptHeight = 0;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    SDL_FingerID primaryFinger = 0;
    bool fingerDown = false;
    bool minimised = false;

    // Events come in window points while the view is laid out in drawable pixels, so both sizes
    // are needed: a 540x960 window at double density has a 1080x1920 drawable. They are asked for
    // on each call because a resize or a move to another display changes them.
    engine::Vector2 ToScreen(float windowX, float windowY) const {
        int ww = 0, wh = 0, dw = 0, dh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        SDL_GL_GetDrawableSize(window, &dw, &dh);
        return WindowToScreen({windowX, windowY}, ww, wh, dw, dh);
    }
};

bool DisplayAvailable() {
    // A variable that is set but empty counts as unset.
    for (const char* var : {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* v = std::getenv(var); v && *v) return true;
    return false;
}

void UseOffscreenDriver() {
    // Replaces any driver already named. SDL reads the variable when video starts, so this has to
    // run before Window::Open.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
}

engine::KeyCode KeyCodeFromSdl(int k) {
    using engine::KeyCode;
    // SDL numbers letters, digits and F1 to F12 in unbroken runs, so an offset from the first of a
    // run is enough: SDLK_c is 2 past SDLK_a and becomes 'c', and SDLK_F3 becomes F1 + 2.
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>('a' + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>('0' + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        default:
            return KeyCode::None;
    }
}

std::unique_ptr<Window> Window::Open(const WindowConfig& config, std::string* error) {
    const auto fail = [&](const char* what) -> std::unique_ptr<Window> {
        if (error) *error = std::string(what) + ": " + SDL_GetError();
        return nullptr;
    };
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail("no video");
    // SDL picks the window's pixel format from these attributes when it creates the window, so
    // they must be set before SDL_CreateWindow; later changes would not reach it.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // Touches arrive as touches; the mouse events SDL derives from them are ignored below.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Windows scales a window that does not say it handles density itself, blurring it.
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");

    std::unique_ptr<Window> w(new Window);
    w->impl_ = std::make_unique<Impl>();
    // With high density allowed, the drawable may have more pixels than the window has points,
    // which is why the two sizes are read separately throughout.
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= config.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    w->impl_->window = SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, config.width, config.height, flags);
    if (!w->impl_->window) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return fail("cannot open a window");
    }
    SDL_SetWindowMinimumSize(w->impl_->window, 180, 320);
    w->impl_->context = SDL_GL_CreateContext(w->impl_->window);
    // The message is built before w goes out of scope; its destructor then destroys the window and
    // shuts the subsystems down.
    if (!w->impl_->context) return fail("cannot create an OpenGL ES 3.0 context");
    SDL_GL_MakeCurrent(w->impl_->window, w->impl_->context);
    // The swap interval belongs to the current context, so this has to follow SDL_GL_MakeCurrent.
    SDL_GL_SetSwapInterval(config.vsync ? 1 : 0);
    return w;
}

Window::~Window() {
    if (!impl_) return;
    // The context goes before the window it was made for, and SDL's subsystems last, since both
    // calls need video still running.
    if (impl_->context) SDL_GL_DeleteContext(impl_->context);
    if (impl_->window) SDL_DestroyWindow(impl_->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::DrawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(impl_->window, &width, &height);
}

void Window::PointSize(int& width, int& height) const {
    SDL_GetWindowSize(impl_->window, &width, &height);
}

bool Window::fullscreen() const {
    // The desktop flag contains the bit of plain full screen, so a window in either mode counts as
    // full screen.
    return (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void Window::SetFullscreen(bool on) {
    SDL_SetWindowFullscreen(impl_->window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

// Only stores the size: the engine sees it at the next UpdateScreenSize, which Pump calls at its
// end. Unless both values are above zero the window's own view is used.
void Window::KeepScreenSize(int width, int height) {
    impl_->keptWidth = width;
    impl_->keptHeight = height;
}

void Window::UpdateScreenSize() const {
    if (impl_->keptWidth > 0 && impl_->keptHeight > 0) {
        engine::Screen::SetSize(impl_->keptWidth, impl_->keptHeight);
        return;
    }
    int w = 0, h = 0;
    DrawableSize(w, h);
    const ViewRect view = FitPortrait(w, h);
    engine::Screen::SetSize(view.width, view.height);
}

// Only ever sets flags in events, never clears them, so a caller that reuses the struct must reset
// the toggles between frames, as RunFrame does.
void Window::Pump(engine::Engine& engine, WindowEvents& events) {
    engine::Input& input = engine.input();
    // A full-screen ad takes every press; the game sees none while it is up.
    auto press = [&input](engine::Vector2 p, bool down) {
        if (TakeAdPointer(p, down)) return;
        if (down)
            input.FeedPointerDown(p);
        else
            input.FeedPointerUp(p);
    };
    // Text events only while the game has an entry open; on a phone this brings up its keyboard.
    if (input.textWanted() != (SDL_IsTextInputActive() == SDL_TRUE)) {
        // Reached only when the game's wish and SDL's state differ, so text input is started or
        // stopped once per change and not on every frame.
        if (input.textWanted())
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    }
    // Finger positions come as fractions of the window, so they are scaled to points before
    // ToScreen: x = 0.5 in a window 540 wide is 270.
    int ww = 0, wh = 0;
    SDL_GetWindowSize(impl_->window, &ww, &wh);
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        switch (ev.type) {
            case SDL_QUIT:
                events.quit = true;
                break;
            case SDL_MOUSEMOTION:
                if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
                // Movement does not go through press, so the pointer's position stays current even
                // while an ad is taking the presses.
                input.FeedPointerPosition(impl_->ToScreen(static_cast<float>(ev.motion.x),
                                                          static_cast<float>(ev.motion.y)));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT)
                    break;
                const engine::Vector2 p = impl_->ToScreen(static_cast<float>(ev.button.x),
                                                          static_cast<float>(ev.button.y));
                press(p, ev.type == SDL_MOUSEBUTTONDOWN);
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // The first finger down is the primary pointer until it lifts.
                const engine::Vector2 p = impl_->ToScreen(ev.tfinger.x * static_cast<float>(ww),
                                                          ev.tfinger.y * static_cast<float>(wh));
                // With finger 7 held, a touch by finger 9 fails both tests and is ignored. When 7
                // lifts, 9 does not take over; the next finger to come down becomes the primary
                // one.
                if (ev.type == SDL_FINGERDOWN && !impl_->fingerDown) {
                    impl_->fingerDown = true;
                    impl_->primaryFinger = ev.tfinger.fingerId;
                    press(p, true);
                } else if (impl_->fingerDown && ev.tfinger.fingerId == impl_->primaryFinger) {
                    if (ev.type == SDL_FINGERMOTION) {
                        input.FeedPointerPosition(p);
                    } else if (ev.type == SDL_FINGERUP) {
                        impl_->fingerDown = false;
                        press(p, false);
                    }
                }
                break;
            }
            case SDL_TEXTINPUT:
                // Text still queued after the entry closed is dropped here.
                if (input.textWanted()) input.FeedText(ev.text.text);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                // Held keys repeat their down event. Dropping the repeats gives the game one down
                // per press and keeps a held F11 from flipping full screen back and forth.
                if (ev.key.repeat) break;
                if (ev.type == SDL_KEYDOWN && ev.key.keysym.sym == SDLK_F3)
                    events.toggleOverlay = true;
                if (ev.type == SDL_KEYDOWN && ev.key.keysym.sym == SDLK_F6)
                    events.toggleNetwork = true;
                if (ev.type == SDL_KEYDOWN && ev.key.keysym.sym == SDLK_F7)
                    events.toggleWindDebug = true;
                if (ev.type == SDL_KEYDOWN && ev.key.keysym.sym == SDLK_F11)
                    SetFullscreen(!fullscreen());
                // The function keys acted on above reach the engine as well, since KeyCodeFromSdl
                // maps F1 to F12.
                const engine::KeyCode k = KeyCodeFromSdl(ev.key.keysym.sym);
                if (k != engine::KeyCode::None) input.FeedKey(k, ev.type == SDL_KEYDOWN);
                break;
            }
            case SDL_WINDOWEVENT:
                switch (ev.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        engine.SetApplicationFocused(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        engine.SetApplicationFocused(false);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        // A second minimise event without a restore between neither pauses nor
                        // saves again.
                        if (!impl_->minimised) GoneAway(engine);
                        impl_->minimised = true;
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                        // Maximising, or restoring from maximised, also lands here without a
                        // minimise before it; the flag keeps those from sending a resume that no
                        // pause preceded.
                        if (impl_->minimised) engine.SetApplicationPaused(false);
                        impl_->minimised = false;
                        break;
                    default:
                        break;
                }
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                GoneAway(engine);
                break;
            case SDL_APP_TERMINATING:
                GoneAway(engine);
                events.quit = true;
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                engine.SetApplicationPaused(false);
                break;
            default:
                break;
        }
    }
    // Comes after the whole queue, so a resize or an F11 handled in this batch already counts for
    // the coming tick.
    UpdateScreenSize();
}

void Window::Swap() {
    SDL_GL_SwapWindow(impl_->window);
}

// The counter's zero point is arbitrary, so only differences between two readings mean anything.
double Window::Now() {
    return static_cast<double>(SDL_GetPerformanceCounter()) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

}  // namespace app
