#pragma once
// The on-screen stick of the fight: a horizontal direction in -1..1 from a drag that starts on it,
// or from the arrow keys and A / D on a desktop.
#include "platform/core/Behaviour.h"
#include "platform/math/Vector2.h"
#include "platform/ui/PointerEvents.h"

class Joystick : public engine::Behaviour,
                 public engine::IPointerDownHandler,
                 public engine::IDragHandler,
                 public engine::IPointerUpHandler {
    COMPONENT(Joystick)
  public:
    // Screen pixels of drag for a full deflection.
    float handleRange = 150;

    float Horizontal() const;

    void OnPointerDown(const engine::PointerEventData& e) override;
    void OnDrag(const engine::PointerEventData& e) override;
    void OnPointerUp(const engine::PointerEventData& e) override;
    void OnDisable() override { dragDir_ = 0; }
    void VisitFields(engine::FieldVisitor& v) override { FIELD(v, handleRange); }

  private:
    engine::Vector2 pressPosition_;
    float dragDir_ = 0;
};
