#pragma once
// Chooses the level's opponent from the scene's table on the level's first frame, and marks boss
// levels.
#include <vector>

#include "fight/AiController.h"
#include "fight/StartPointHolder.h"
#include "platform/core/Behaviour.h"

struct AiForLevels {
    std::vector<engine::Ref<AiController>> aiControllers;
    std::vector<int> levels;
    std::vector<bool> isBoss;

    void VisitFields(engine::FieldVisitor& v) {
        FIELD(v, aiControllers);
        FIELD(v, levels);
        FIELD(v, isBoss);
    }
};

class EnemyPicker : public engine::Behaviour {
    COMPONENT(EnemyPicker)
  public:
    ::AiForLevels AiForLevels;

    void Start() override;
    void VisitFields(engine::FieldVisitor& v) override { FIELD(v, AiForLevels); }
};
