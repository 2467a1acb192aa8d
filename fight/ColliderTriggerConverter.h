#pragma once
// Turns the first box collider in or below its object into a trigger once, then removes itself.
#include "platform/core/Behaviour.h"

class ColliderTriggerConverter : public engine::Behaviour {
    COMPONENT(ColliderTriggerConverter)
  public:
    bool makeTrigger = false;

    void Update() override;
    void VisitFields(engine::FieldVisitor& v) override { FIELD(v, makeTrigger); }
};
