#pragma once
// Rig objects that stay hidden while the fighter lives and appear when it dies.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

class AiController;

class CustomRigEnabler : public engine::Behaviour {
    COMPONENT(CustomRigEnabler)
  public:
    std::vector<engine::Ref<engine::GameObject>> open;
    engine::Ref<AiController> _aiController;

    void Start() override;
    void VisitFields(engine::FieldVisitor& v) override { FIELD(v, open); }

  private:
    engine::Routine Run();
};
