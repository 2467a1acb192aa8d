#pragma once
// The world-space health bar of a fighter: follows an object, shows the health as an integer and
// eases its fill to the health fraction.
#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

class HealthBar : public engine::Behaviour {
    COMPONENT(HealthBar)
  public:
    engine::Ref<engine::Image> fillAmount;
    engine::Ref<engine::TextLabel> textAmount;
    engine::Vector3 offSet;
    engine::Ref<engine::Transform> target;
    bool useStatic_Y = false;
    float staticYValue = 1;
    bool useStatic_X = false;
    float staticXValue = 0;
    bool useGameThreeD = false;

    void Create(engine::Transform* followTo);
    void HealthChanged(float value, float maxValue);

    void Update() override;
    void VisitFields(engine::FieldVisitor& v) override {
        FIELD(v, fillAmount);
        FIELD(v, textAmount);
        FIELD(v, offSet);
        FIELD(v, useStatic_Y);
        FIELD(v, staticYValue);
        FIELD(v, useStatic_X);
        FIELD(v, staticXValue);
    }
};
