#pragma once
// The on-screen stick of the fight: a horizontal direction in -1..1 from a drag that starts on it,
// or from the arrow keys and A / D on a desktop. Its knob follows the finger (or leans with the
// keys) inside its ring.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"

class Joystick : public engine::Behaviour,
                 public engine::IPointerDownHandler,
                 public engine::IDragHandler,
                 public engine::IPointerUpHandler {
    COMPONENT(Joystick)
  public:
    // Screen pixels of drag for a full deflection.
    float handleRange = 150;
    // The drawn ring and the knob that moves inside it; either may be missing.
    engine::Ref<engine::RectTransform> background;
    engine::Ref<engine::RectTransform> handle;

    float Horizontal() const;
    // Where the knob sits from the ring's centre, in canvas units.
    engine::Vector2 KnobOffset() const { return knob_; }

    void OnPointerDown(const engine::PointerEventData& e) override;
    void OnDrag(const engine::PointerEventData& e) override;
    void OnPointerUp(const engine::PointerEventData& e) override;
    void Update() override;
    void OnDisable() override;
    void VisitFields(engine::FieldVisitor& v) override {
        FIELD(v, handleRange);
        FIELD(v, background);
        FIELD(v, handle);
    }

  private:
    // The knob's farthest reach from the centre: the ring's radius.
    float RingRadius() const;
    void PlaceKnob(engine::Vector2 offset);

    engine::Vector2 pressPosition_;
    float dragDir_ = 0;
    bool pressed_ = false;
    engine::Vector2 knob_;
};
