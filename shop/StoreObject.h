#pragma once
// A slot of the shop bar. The crafting work gives it its offer, price and icon; the game core
// needs only the part it sells and the rewarded unlock of a special part.
#include "creature/PartData.h"
#include "platform/core/Behaviour.h"

class StoreObject : public engine::Behaviour {
    COMPONENT(StoreObject)
public:
    engine::Ref<PartData> partData;

    // The special item this slot sells, as its number (for analytics).
    int SpecialItemIndex() const;
    // A rewarded video for this slot's special part was watched: unlock it and save at once, so
    // a crash cannot lose what the player paid for with the video.
    void RewardedOpenSuccess();

    void VisitFields(engine::FieldVisitor& v) override { FIELD(v, partData); }
};
