#pragma once
// The base body of a creature, with its families of attachment points.
#include <string>
#include <vector>

#include "creature/PartEnums.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"

// One family of attachment points. Index order is a point's identity; the Left and Right
// families are index-aligned mirror images.
struct BodyJoints {
    BodyPointTpye Type = BodyPointTpye::Middle;
    std::vector<engine::Ref<engine::Transform>> Joints;

    void VisitFields(engine::FieldVisitor& v) {
        FIELD(v, Type);
        FIELD(v, Joints);
    }
};

class Body : public engine::Behaviour {
    COMPONENT(Body)
  public:
    std::vector<BodyJoints> bodyJoints;
    std::string BodyName;
    engine::Ref<engine::Collider> myCollider;

    std::vector<BodyJoints>& GetJoints() { return bodyJoints; }
    // The first family of this type, or null.
    BodyJoints* FirstFamily(BodyPointTpye type);

    void VisitFields(engine::FieldVisitor& v) override {
        FIELD(v, bodyJoints);
        FIELD(v, BodyName);
        FIELD(v, myCollider);
    }
};
