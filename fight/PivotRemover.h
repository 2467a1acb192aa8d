#pragma once
// An editor marker naming a rig; no behaviour.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

class PivotRemover : public engine::Behaviour {
    COMPONENT(PivotRemover)
  public:
    engine::Ref<engine::GameObject> rig;

    void VisitFields(engine::FieldVisitor& v) override { FIELD(v, rig); }
};
