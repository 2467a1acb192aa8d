#include "fight/Joystick.h"

#include <algorithm>

#include "platform/input/Input.h"

using engine::Input;
using engine::KeyCode;

float Joystick::Horizontal() const {
    if (!isActiveAndEnabled()) return 0;
    float keys = 0;
    if (Input::GetKey(KeyCode::RightArrow) || Input::GetKey(KeyCode::D)) keys += 1;
    if (Input::GetKey(KeyCode::LeftArrow) || Input::GetKey(KeyCode::A)) keys -= 1;
    return keys != 0 ? keys : dragDir_;
}

void Joystick::OnPointerDown(const engine::PointerEventData& e) {
    pressPosition_ = e.position;
    dragDir_ = 0;
}

void Joystick::OnDrag(const engine::PointerEventData& e) {
    const float range = handleRange > 0 ? handleRange : 1;
    dragDir_ = std::clamp((e.position.x - pressPosition_.x) / range, -1.0f, 1.0f);
}

void Joystick::OnPointerUp(const engine::PointerEventData&) {
    dragDir_ = 0;
}
