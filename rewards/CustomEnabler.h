#pragma once
// Shows one prize of the wheel: its name in the label and its picture.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/ui/TextLabel.h"
#include "rewards/WheelItem.h"

class CustomEnabler : public engine::Behaviour {
    COMPONENT(CustomEnabler)
  public:
    std::vector<WheelItem> wheelItems;
    engine::Ref<engine::TextLabel> nameText;

    void Enable(int id);

    void VisitFields(engine::FieldVisitor& v) override {
        FIELD(v, wheelItems);
        FIELD(v, nameText);
    }
};
