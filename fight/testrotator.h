#pragma once
// A development aid: F mirrors the object's rotation over half a second.
#include "platform/core/Behaviour.h"
#include "platform/input/Input.h"
#include "platform/tween/Tweens.h"

class testrotator : public engine::Behaviour {
    COMPONENT(testrotator)
  public:
    void Update() override {
        if (!engine::Input::GetKey(engine::KeyCode::F)) return;
        const engine::Vector3 e = transform().eulerAngles();
        engine::Tweens::Rotate(transform(), {-e.x, -e.y, e.z}, 0.5f);
    }
};
