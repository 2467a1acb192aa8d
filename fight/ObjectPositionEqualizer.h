/*
 * Runs in LateUpdate so that a target moved during Update is followed in the same frame; scale is
 * not copied, and without a target the object keeps its pose.
 */
#pragma once
// Copies another object's world pose after all frame updates.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

class ObjectPositionEqualizer : public engine::Behaviour {
    COMPONENT(ObjectPositionEqualizer)
  public:
    engine::Ref<engine::GameObject> targetObject;

    void LateUpdate() override {
        if (!targetObject) return;
        transform().SetPosition(targetObject->transform().position());
        transform().SetEulerAngles(targetObject->transform().eulerAngles());
    }
    void VisitFields(engine::FieldVisitor& v) override { FIELD(v, targetObject); }
};
