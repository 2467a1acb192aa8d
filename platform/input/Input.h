#pragma once
// Pointer and keys, fed by whoever drives the engine (the window, the bot player, tests) and
// latched once per frame at the start of the frame. The mouse and the first touch are one
// primary pointer. Positions are screen pixels, origin bottom-left, like the usual engines.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Vector3.h"

namespace engine {

enum class KeyCode : uint16_t {
    None = 0,
    A = 'a',
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0 = '0',
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Space = ' ',
    Return = '\r',
    Escape = 27,
    Backspace = 8,
    LeftArrow = 256,
    RightArrow,
    UpArrow,
    DownArrow,
    F1 = 282,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    LeftShift = 304,
    Count = 512
};

class Input {
  public:
    // ---- feeding; events queue until the next frame samples them
    void FeedPointerPosition(Vector2 screenPixels);
    void FeedPointerDown(Vector2 screenPixels);
    void FeedPointerUp(Vector2 screenPixels);
    void FeedKey(KeyCode key, bool down);
    // Characters typed (UTF-8, as the system's text input composes them), for text entry.
    void FeedText(std::string_view utf8) { pendingText_ += utf8; }
    // Whether the game has a text entry open: a phone then shows its keyboard.
    void SetTextWanted(bool wanted) { textWanted_ = wanted; }
    bool textWanted() const { return textWanted_; }
    // Called by the frame loop (step 1).
    void Sample();
    // A modal panel over the game takes the pointer: the static readers game code uses then see
    // no press, while the UI, which reads the instance, still gets it. Keys are left alone.
    void SetPointerCaptured(bool captured) { captured_ = captured; }
    bool pointerCaptured() const { return captured_; }

    // ---- reading (static facade over the current engine)
    static Vector3 mousePosition();
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static bool GetKeyDown(KeyCode key);
    static bool GetKey(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static int touchCount();
    // What was typed since the previous frame.
    static const std::string& inputString();

    // Instance readers for code holding the engine's Input.
    Vector2 pointer() const { return pointer_; }
    bool pointerDown() const { return down_; }
    bool pointerHeld() const { return held_; }
    bool pointerUp() const { return up_; }
    bool keyHeld(KeyCode k) const { return keyHeld_[Index(k)]; }
    bool keyDown(KeyCode k) const { return keyDown_[Index(k)]; }
    bool keyUp(KeyCode k) const { return keyUp_[Index(k)]; }

  private:
    static size_t Index(KeyCode k) {
        const auto i = static_cast<size_t>(k);
        return i < static_cast<size_t>(KeyCode::Count) ? i : 0;
    }
    struct Event {
        enum Kind { Move, Down, Up, Key } kind;
        Vector2 position;
        KeyCode key = KeyCode::None;
        bool keyDown = false;
    };
    std::vector<Event> queue_;
    std::string pendingText_, text_;
    bool textWanted_ = false;
    Vector2 pointer_{};
    bool held_ = false, down_ = false, up_ = false;
    bool captured_ = false;
    bool keyHeld_[static_cast<size_t>(KeyCode::Count)] = {};
    bool keyDown_[static_cast<size_t>(KeyCode::Count)] = {};
    bool keyUp_[static_cast<size_t>(KeyCode::Count)] = {};
};

// Size of the screen in pixels: the window's drawable size, or the reference portrait screen in
// headless runs.
struct Screen {
    static int width();
    static int height();
    static void SetSize(int width, int height);
    // Pixels at the bottom that system bars or a rounded corner cover; 0 on the desktop. Phones
    // report it; the window can be told one to try the layout.
    static float safeAreaBottom();
    static void SetSafeAreaBottom(float pixels);
};

}  // namespace engine
