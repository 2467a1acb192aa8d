/*
 * Passes the "OpenMouth" message on to the blend shape animator's Play.
 */
#pragma once
// Receives the mouth-opening event of a part's animation.
#include "fight/BlendShapeAnimator.h"

class CustomAnimationEventHolder : public engine::Behaviour {
    COMPONENT(CustomAnimationEventHolder)
  public:
    engine::Ref<BlendShapeAnimator> blendShapeAnimator;

    void OpenMouth() {
        if (blendShapeAnimator) blendShapeAnimator->Play();
    }
    bool HandleMessage(std::string_view message) override {
        // An exact match is needed; other messages are reported as not handled.
        if (message != "OpenMouth") return false;
        OpenMouth();
        // Counts as handled even when no animator is assigned.
        return true;
    }
    void VisitFields(engine::FieldVisitor& v) override { FIELD(v, blendShapeAnimator); }
};
