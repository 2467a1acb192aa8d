#pragma once
// Paints its image with the normal colour on its first frame.
#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"

class ImageColorChanger : public engine::Behaviour {
    COMPONENT(ImageColorChanger)
  public:
    engine::Color normal = engine::Color::white();
    engine::Color challenge = engine::Color::white();

    void Start() override;
    void VisitFields(engine::FieldVisitor& v) override {
        FIELD(v, normal);
        FIELD(v, challenge);
    }
};
