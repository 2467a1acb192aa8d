#pragma once
// Colliders whose objects are switched off when the fighter dies.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/physics/Collider.h"

class AiController;

class AutoColliderOfferOnDead : public engine::Behaviour {
    COMPONENT(AutoColliderOfferOnDead)
  public:
    std::vector<engine::Ref<engine::Collider>> cols;
    engine::Ref<AiController> _aiController;

    void Start() override;
    void VisitFields(engine::FieldVisitor& v) override { FIELD(v, cols); }

  private:
    engine::Routine Run();
};
