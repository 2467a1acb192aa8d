#pragma once
// Shows the 3D body of the chosen entry and hands it to the drag controller.
#include <vector>

#include "creature/Body.h"
#include "platform/core/Behaviour.h"

class CraftBodyController : public engine::Behaviour {
    COMPONENT(CraftBodyController)
  public:
    std::vector<engine::Ref<Body>> Bodies;

    Body* GetBody() const;
    void BodySelected();

    void VisitFields(engine::FieldVisitor& v) override { FIELD(v, Bodies); }
};
