#pragma once
// One entry of the body list. A special entry remembers, once shown, the body it sits next to.
#include <string>

#include "creature/PartEnums.h"
#include "platform/core/Behaviour.h"

class SelectableBody : public engine::Behaviour {
    COMPONENT(SelectableBody)
  public:
    std::string BodyName;
    bool isSpecialItem = false;
    SpecialItems itemType = SpecialItems::Empty;

    bool SpecialItemUnlocked() const;
    std::string Next_Item() const;
    // Saved at once.
    void SetNext_Item(const std::string& name) const;

    void VisitFields(engine::FieldVisitor& v) override {
        FIELD(v, BodyName);
        FIELD(v, isSpecialItem);
        FIELD(v, itemType);
    }
};
