#pragma once
// The shop bar of the crafting panel. The panel manager shows and hides it by activating its
// object; the offers themselves come with the crafting work.
#include "platform/core/Behaviour.h"

class StoreObjectController : public engine::Behaviour {
    COMPONENT(StoreObjectController)
public:
    static inline engine::Ref<StoreObjectController> Instance;

    void Awake() override { Instance = this; }
};
