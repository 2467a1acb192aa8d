#pragma once
// A prize's picture and name, as the wheel panel presents it after a spin.
#include <string>

#include "platform/core/GameObject.h"

struct WheelItem {
    engine::Ref<engine::GameObject> item;
    std::string itemName;

    void VisitFields(engine::FieldVisitor& v) {
        FIELD(v, item);
        FIELD(v, itemName);
    }
};
