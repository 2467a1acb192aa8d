#pragma once
// The floating damage number of a hit: a template instanced at the hit fighter's bar, rising and
// fading over its lifetime, then destroyed.
#include "platform/core/Behaviour.h"
#include "platform/ui/TextLabel.h"

class DamageNumber : public engine::Behaviour {
    COMPONENT(DamageNumber)
  public:
    engine::Ref<engine::TextLabel> text;
    float rise = 0.8f;
    float lifetime = 0.9f;
    // The number last shown, for readers without a text label.
    float shown = 0;

    // Instances the template at `position` showing `damage`.
    static DamageNumber* Spawn(const DamageNumber& style, float damage, engine::Vector3 position);

    void VisitFields(engine::FieldVisitor& v) override {
        FIELD(v, text);
        FIELD(v, rise);
        FIELD(v, lifetime);
    }
};
