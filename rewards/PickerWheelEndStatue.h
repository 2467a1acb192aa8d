/*
 * Declares a component whose Activate starts the Present coroutine, which passes the index to
 * customEnabler and animates the groups set in its fields.
 */
#pragma once
// The prize presentation of the wheel panel: the won prize flies in, grows and shakes.
#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"
#include "platform/ui/CanvasGroup.h"

#include "rewards/CustomEnabler.h"

class PickerWheelEndStatue : public engine::Behaviour {
    COMPONENT(PickerWheelEndStatue)
  public:
    engine::Ref<engine::CanvasGroup> back;
    // Required: Present ends early when this is empty.
    engine::Ref<engine::CanvasGroup> render;
    engine::Ref<engine::CanvasGroup> nameText;
    engine::Ref<CustomEnabler> customEnabler;
    // Optional, as is endPos: without it the prize starts from where it already is.
    engine::Ref<engine::Transform> startPos;
    engine::Ref<engine::Transform> endPos;

    void Activate(int index);

    void VisitFields(engine::FieldVisitor& v) override {
        FIELD(v, back);
        FIELD(v, render);
        FIELD(v, nameText);
        FIELD(v, customEnabler);
        FIELD(v, startPos);
        FIELD(v, endPos);
    }

  private:
    engine::Routine Present(int index);
};
