#pragma once
// On every dragged or attached part object: its shop icon, whether it was paid for and which
// attachment points it holds.
#include <vector>

#include "platform/core/Behaviour.h"

class StoreItemIcon;

class CraftDragPrefab : public engine::Behaviour {
    COMPONENT(CraftDragPrefab)
  public:
    engine::Ref<StoreItemIcon> storeItem;
    bool canTakenBack = false;
    bool isBoughted = false;
    int placementIndex = 0;
    std::vector<int> placementIndexes;

    void VisitFields(engine::FieldVisitor& v) override {
        FIELD(v, storeItem);
        FIELD(v, canTakenBack);
        FIELD(v, isBoughted);
        FIELD(v, placementIndex);
        FIELD(v, placementIndexes);
    }
};
