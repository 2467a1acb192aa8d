/*
 * Combines three sources into one horizontal direction: a replay's recorded stick, the keys and a
 * finger's drag. The pointer handlers store the drag and move the knob, while Update moves the
 * knob only when no finger is down. Every knob move goes through PlaceKnob, which keeps it inside
 * the ring.
 */
#include "fight/Joystick.h"

#include <algorithm>

#include "fight/FightLog.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"

using engine::Input;
using engine::KeyCode;
using engine::Vector2;

namespace {

// Opposite keys held together cancel out to 0.
float KeyDirection() {
    float keys = 0;
    if (Input::GetKey(KeyCode::RightArrow) || Input::GetKey(KeyCode::D)) keys += 1;
    if (Input::GetKey(KeyCode::LeftArrow) || Input::GetKey(KeyCode::A)) keys -= 1;
    return keys;
}

}  // namespace

float Joystick::Horizontal() const {
    if (!isActiveAndEnabled()) return 0;
    // A replay overrides live input entirely, even with a recorded 0; after it, a held key beats
    // the drag.
    if (FightLog::replayStick) return *FightLog::replayStick;
    const float keys = KeyDirection();
    return keys != 0 ? keys : dragDir_;
}

void Joystick::OnPointerDown(const engine::PointerEventData& e) {
    pressPosition_ = e.position;
    dragDir_ = 0;
    pressed_ = true;
    PlaceKnob({});
}

void Joystick::OnDrag(const engine::PointerEventData& e) {
    const float range = handleRange > 0 ? handleRange : 1;
    // With a range of 150, 75 pixels to the right give 0.5 and 300 are clamped to 1.
    dragDir_ = std::clamp((e.position.x - pressPosition_.x) / range, -1.0f, 1.0f);
    const engine::Canvas* canvas = engine::Canvas::RootOf(gameObject());
    const Vector2 screen = e.position - pressPosition_;
    PlaceKnob(canvas ? canvas->ScreenDeltaToCanvas(screen) : screen);
}

void Joystick::OnPointerUp(const engine::PointerEventData&) {
    dragDir_ = 0;
    pressed_ = false;
    PlaceKnob({});
}

void Joystick::Update() {
    // The keys (or a replay's recorded stick) lean the knob when no finger holds it.
    const float lean = FightLog::replayStick ? *FightLog::replayStick : KeyDirection();
    if (!pressed_) PlaceKnob({lean * RingRadius(), 0});
}

void Joystick::OnDisable() {
    dragDir_ = 0;
    pressed_ = false;
    PlaceKnob({});
}

float Joystick::RingRadius() const {
    if (!background) return 0;
    const Vector2 size = background->size();
    return std::min(size.x, size.y) / 2;
}

void Joystick::PlaceKnob(Vector2 offset) {
    const float radius = RingRadius();
    const float length = offset.magnitude();
    // With a radius of 50, an offset of (60, 80) has length 100 and shrinks to (30, 40), keeping
    // its direction.
    knob_ = length > radius && length > 0 ? offset * (radius / length) : offset;
    if (!handle) return;
    const Vector2 centre =
        background ? background->anchoredPosition() : handle->anchoredPosition() - knob_;
    handle->SetAnchoredPosition(centre + knob_);
}
