#pragma once
// Added to each physical piece of an attached part at fight start: which catalogue record the
// piece came from, and how it was posed.
#include "creature/PartData.h"
#include "platform/core/Behaviour.h"

class RagdollHolder;

class PartDataHolder : public engine::Behaviour {
    COMPONENT(PartDataHolder)
  public:
    engine::Ref<PartData> data;
    engine::Vector3 LookRotation;
    engine::Ref<::RagdollHolder> RagdollHolder;
    bool lookingDown = false;

    // True when the Euler x angle, rounded half to even, lies in 0..60 or 300..360.
    static bool IsLookingDown(float eulerX);

    void Start() override;
    void VisitFields(engine::FieldVisitor& v) override;
};
