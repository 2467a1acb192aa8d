#pragma once
// The limits of the fight lane on the movement axis: x lower, y upper.
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/math/Vector2.h"

class StartPointHolder : public engine::Behaviour {
    COMPONENT(StartPointHolder)
  public:
    static inline engine::Ref<StartPointHolder> Instance;

    engine::Vector2 MinimumMaximumZValues{-8, 8};
    engine::Ref<engine::GameObject> PlayerStartTransform;

    void Awake() override { Instance = this; }
    void VisitFields(engine::FieldVisitor& v) override {
        FIELD(v, MinimumMaximumZValues);
        FIELD(v, PlayerStartTransform);
    }
};
