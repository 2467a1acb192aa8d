#pragma once
// The fight manager: holds the current fighters. The opponent picker hands it the level's
// opponent; the fight set-up itself comes with the fight work.
#include "fight/AiController.h"
#include "platform/core/Behaviour.h"

class WarController : public engine::Behaviour {
    COMPONENT(WarController)
public:
    static inline engine::Ref<WarController> Instance;

    engine::Ref<AiController> CurrentAIAnimal;

    void Awake() override { Instance = this; }
};
