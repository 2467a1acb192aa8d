#pragma once
// The desktop window: SDL2 with an OpenGL ES 3.0 context, and its events fed to the engine as
// the engine expects them (pointer in screen pixels of the 9:16 view, origin bottom-left; keys
// as KeyCode; focus and minimise as the application's focus and pause). Only the executable
// and its tests include this; the engine never sees SDL.
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"

namespace app {

struct WindowConfig {
    int width = 540;
    int height = 960;
    bool visible = true;
    bool vsync = true;
    std::string title = "Chimera Arena";
};

// What the frame loop itself reacts to, beyond what goes to the engine. F11 (full screen) the
// window handles itself.
struct WindowEvents {
    bool quit = false;
    bool toggleOverlay = false;    // F3
    bool toggleNetwork = false;    // F6
    bool toggleWindDebug = false;  // F7
};

// True when a window can be shown: a display server is reachable, or SDL_VIDEODRIVER names a
// driver explicitly.
bool DisplayAvailable();
// Selects SDL's offscreen driver (EGL, no display server) for windows opened after this.
void UseOffscreenDriver();

// The SDL key as the engine's key code; None for keys the game does not read.
engine::KeyCode KeyCodeFromSdl(int sdlKeycode);

class Window {
  public:
    // Null with a message when SDL, the window or the GL context cannot be had.
    static std::unique_ptr<Window> Open(const WindowConfig& config, std::string* error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    void DrawableSize(int& width, int& height) const;
    // The window's size in points (less than the drawable on a high-density display).
    void PointSize(int& width, int& height) const;
    // Full screen at the desktop's resolution, the view kept at 9:16 between bars.
    bool fullscreen() const;
    void SetFullscreen(bool on);
    // Sets the engine's Screen to the view inside the current drawable, or to the fixed screen.
    void UpdateScreenSize() const;
    // The game plays on a screen of this size whatever the window's, drawn scaled into the view
    // (a replay on the screen its fight had); 0, 0: the view's own size.
    void KeepScreenSize(int width, int height);
    // Hands every pending event to `engine` (or to `events` for the loop's own keys).
    void Pump(engine::Engine& engine, WindowEvents& events);
    void Swap();
    // Seconds on SDL's high-resolution clock.
    static double Now();

  private:
    Window() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace app
