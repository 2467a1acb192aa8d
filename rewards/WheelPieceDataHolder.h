#pragma once
// The special item a prize object of the wheel unlocks.
#include "creature/PartEnums.h"
#include "platform/core/Behaviour.h"

class WheelPieceDataHolder : public engine::Behaviour {
    COMPONENT(WheelPieceDataHolder)
  public:
    SpecialItems ItemType = SpecialItems::HumanHead;

    void VisitFields(engine::FieldVisitor& v) override { FIELD(v, ItemType); }
};
