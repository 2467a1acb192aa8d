#pragma once
// The income bonus badge: hidden once the bonus has no uses left.
#include "platform/core/Behaviour.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"

class IncomePlusser : public engine::Behaviour {
    COMPONENT(IncomePlusser)
  public:
    engine::Ref<engine::TextLabel> tmp;
    engine::Ref<engine::Image> fillImage;

    void Start() override;
    void VisitFields(engine::FieldVisitor& v) override {
        FIELD(v, tmp);
        FIELD(v, fillImage);
    }
};
