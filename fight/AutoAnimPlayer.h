#pragma once
// Sets an animator trigger every frame, on this object's animator or the first one below it.
#include <string>

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"

class AutoAnimPlayer : public engine::Behaviour {
    COMPONENT(AutoAnimPlayer)
  public:
    std::string tut = "Attack";

    void Update() override {
        if (auto* anim = GetComponentInChildren<engine::Animator>()) anim->SetTrigger(tut);
    }
    void VisitFields(engine::FieldVisitor& v) override { FIELD(v, tut); }
};
