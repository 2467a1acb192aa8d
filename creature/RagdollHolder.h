#pragma once
// The root of an attachable part's 3D object, and of a base body's own physical pieces. The fight
// set-up joins its Items to the fighter.
#include <vector>

#include "creature/PartData.h"
#include "platform/core/Behaviour.h"
#include "platform/physics/Rigidbody.h"

class AiController;
class BodyPartCustomBehaviour;

// Marks the mirrored copy inside a paired part's template.
class BodyPartInverse : public engine::Behaviour {
    COMPONENT(BodyPartInverse)
};

class RagdollHolder : public engine::Behaviour {
    COMPONENT(RagdollHolder)
  public:
    std::vector<engine::Ref<engine::GameObject>> Items;
    engine::Ref<AiController> controller;
    engine::Ref<engine::Rigidbody> bodyJointRig;
    bool closeAllObjectsOnStart = true;
    std::vector<engine::Ref<engine::GameObject>> rigs;
    std::vector<engine::Ref<BodyPartCustomBehaviour>> CustomBehaviours;
    engine::Ref<PartData> partData;  // set by the drag controller when it creates the instance

    BodyPartInverse* GetInverse() const { return _inverse.Get(); }

    void Awake() override;
    void VisitFields(engine::FieldVisitor& v) override;

  private:
    engine::Ref<BodyPartInverse> _inverse;
};

// A marker on body pieces; a child named "GameObject" with a box collider becomes a trigger.
class BodyPart : public engine::Behaviour {
    COMPONENT(BodyPart)
  public:
    BodyPartType Type = BodyPartType::Default;

    void Awake() override;
    void VisitFields(engine::FieldVisitor& v) override { FIELD(v, Type); }
};
