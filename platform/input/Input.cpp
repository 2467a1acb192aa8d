/*
 * Queues fed pointer and key events, then Sample() replays them in order into held states and
 * one-frame down and up edges. Readers see only the sampled state, so it stays the same until the
 * next Sample(). The static readers go through the current engine's Input, while screen size and
 * safe area are process-wide.
 */
#include "platform/input/Input.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace engine {
namespace {
int gScreenWidth = 1080;
int gScreenHeight = 1920;
float gSafeAreaBottom = 0;
}  // namespace

void Input::FeedPointerPosition(Vector2 p) {
    queue_.push_back({Event::Move, p});
}
void Input::FeedPointerDown(Vector2 p) {
    queue_.push_back({Event::Down, p});
}
void Input::FeedPointerUp(Vector2 p) {
    queue_.push_back({Event::Up, p});
}
void Input::FeedKey(KeyCode key, bool down) {
    queue_.push_back({Event::Key, {}, key, down});
}

void Input::Sample() {
    down_ = up_ = false;
    std::fill(std::begin(keyDown_), std::end(keyDown_), false);
    std::fill(std::begin(keyUp_), std::end(keyUp_), false);
    for (const Event& e : queue_) {
        switch (e.kind) {
            case Event::Move:
                pointer_ = e.position;
                break;
            case Event::Down:
                pointer_ = e.position;
                // An edge needs a change of state, so a second Down while held adds none. A Down
                // and Up in one batch set both edges and leave held_ false.
                if (!held_) down_ = true;
                held_ = true;
                break;
            case Event::Up:
                pointer_ = e.position;
                if (held_) up_ = true;
                held_ = false;
                break;
            case Event::Key: {
                const size_t i = Index(e.key);
                if (e.keyDown && !keyHeld_[i]) keyDown_[i] = true;
                if (!e.keyDown && keyHeld_[i]) keyUp_[i] = true;
                keyHeld_[i] = e.keyDown;
                break;
            }
        }
    }
    queue_.clear();
    // A moved-from string has unspecified contents, so the clear below keeps old text from being
    // delivered again.
    text_ = std::move(pendingText_);
    pendingText_.clear();
}

Vector3 Input::mousePosition() {
    const Vector2 p = Engine::Current().input().pointer_;
    return {p.x, p.y, 0};
}
bool Input::GetMouseButtonDown(int button) {
    const Input& in = Engine::Current().input();
    return button == 0 && !in.captured_ && in.down_;
}
bool Input::GetMouseButton(int button) {
    const Input& in = Engine::Current().input();
    return button == 0 && !in.captured_ && in.held_;
}
bool Input::GetMouseButtonUp(int button) {
    const Input& in = Engine::Current().input();
    return button == 0 && !in.captured_ && in.up_;
}
bool Input::GetKeyDown(KeyCode key) {
    return Engine::Current().input().keyDown(key);
}
bool Input::GetKey(KeyCode key) {
    return Engine::Current().input().keyHeld(key);
}
bool Input::GetKeyUp(KeyCode key) {
    return Engine::Current().input().keyUp(key);
}
const std::string& Input::inputString() {
    return Engine::Current().input().text_;
}
int Input::touchCount() {
    const Input& in = Engine::Current().input();
    // down_ counts too, so a tap that began and ended within one sample still shows as a touch for
    // that frame.
    return !in.captured_ && (in.held_ || in.down_) ? 1 : 0;
}

int Screen::width() {
    return gScreenWidth;
}
int Screen::height() {
    return gScreenHeight;
}
float Screen::safeAreaBottom() {
    return gSafeAreaBottom;
}
void Screen::SetSafeAreaBottom(float pixels) {
    // Negative values and NaN both fail the comparison and become 0.
    gSafeAreaBottom = pixels > 0 ? pixels : 0;
}
void Screen::SetSize(int width, int height) {
    // Keeps both sides at least 1, so code dividing by the size never meets zero: SetSize(0, 720)
    // stores 1 by 720.
    gScreenWidth = std::max(1, width);
    gScreenHeight = std::max(1, height);
}

}  // namespace engine
