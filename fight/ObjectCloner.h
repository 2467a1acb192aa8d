#pragma once
// An editor aid: drops empty marker objects at this object's pose, numbered through a stored
// index.
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

class ObjectCloner : public engine::Behaviour {
    COMPONENT(ObjectCloner)
  public:
    std::string defaultName = "(Object Transform)";
    engine::Ref<engine::GameObject> defaultParent;

    int index() const;
    void SetIndex(int value);
    void Cloner();
    void ResetIndex();

    void VisitFields(engine::FieldVisitor& v) override {
        FIELD(v, defaultName);
        FIELD(v, defaultParent);
    }
};
