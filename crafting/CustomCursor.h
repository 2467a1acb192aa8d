/*
 * Declares the pointer component, which is reached through Instance or by the text messages
 * "Enable" and "Disable".
 */
#pragma once
// An on-screen pointer graphic that follows touches and pulses on each press.
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/math/Vector3.h"

class CustomCursor : public engine::Behaviour {
    COMPONENT(CustomCursor)
  public:
    static inline engine::Ref<CustomCursor> Instance;

    // Added after conversion, so it is in canvas units when a canvas exists.
    engine::Vector3 Offset;
    bool justMoveOnMouseButton = true;
    // Overwritten in Awake with the authored scale.
    engine::Vector3 originalScale{1, 1, 1};

    void Enable();
    void Disable();

    void Awake() override;
    void Update() override;
    bool HandleMessage(std::string_view message) override;
    void VisitFields(engine::FieldVisitor& v) override {
        FIELD(v, Offset);
        FIELD(v, justMoveOnMouseButton);
    }

  private:
    engine::Vector3 PointerOnCanvas() const;
    // Far in the past, so a Disable before any press hides at once.
    float _lastClickTime = -1000;
};
