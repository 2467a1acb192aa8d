#pragma once
// Trigger colliders that turn solid when the fighter dies, so the falling body rests on them.
// The subscription is made a second after the first frame.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/physics/Collider.h"

class CheckForCollider : public engine::Behaviour {
    COMPONENT(CheckForCollider)
  public:
    std::vector<engine::Ref<engine::Collider>> colliders;

    void Start() override;
    void VisitFields(engine::FieldVisitor& v) override { FIELD(v, colliders); }

  private:
    void Subscribe();
};
