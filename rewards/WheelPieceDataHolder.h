#pragma once
// The special item a prize object of the wheel unlocks.
#include "creature/PartEnums.h"
#include "platform/core/Behaviour.h"

class WheelPieceDataHolder : public engine::Behaviour {
    COMPONENT(WheelPieceDataHolder)
  public:
    SpecialItems ItemType = SpecialItems::HumanHead;

    // Unlocks the item; the level counter's saved write that follows makes it durable.
    void AssignReward();

    void VisitFields(engine::FieldVisitor& v) override { FIELD(v, ItemType); }
};
