#pragma once
// A scroll view: dragging inside the viewport moves the content on the allowed axes, one to one
// with the pointer and without inertia, so runs stay exact. Clamped movement keeps the content
// covering the viewport; content smaller than the viewport stays at its start (left, or top).
// A disabled scroll view ignores drags, and a drag it was following stops there: re-enabling it
// does not resume that drag.
//
// Normalised positions: horizontal 0 shows the content's left end, 1 its right end; vertical 0
// its bottom, 1 its top.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Rect.h"

namespace engine {

class RectTransform;

enum class ScrollMovement { Unrestricted = 0, Clamped = 1 };

template <>
struct EnumNames<ScrollMovement> {
    static constexpr std::pair<const char*, ScrollMovement> items[] = {
        {"Unrestricted", ScrollMovement::Unrestricted}, {"Clamped", ScrollMovement::Clamped}};
};

class ScrollRect final : public Behaviour,
                         public IBeginDragHandler,
                         public IDragHandler,
                         public IEndDragHandler {
    COMPONENT(ScrollRect)
  public:
    RectTransform* content() const { return content_.Get(); }
    void SetContent(RectTransform* c) { content_ = c; }
    // The visible window; the scroll view's own rect when unset.
    RectTransform* viewport() const;
    void SetViewport(RectTransform* v) { viewport_ = v; }
    bool horizontal() const { return horizontal_; }
    void SetHorizontal(bool on) { horizontal_ = on; }
    bool vertical() const { return vertical_; }
    void SetVertical(bool on) { vertical_ = on; }
    ScrollMovement movementType() const { return movementType_; }
    void SetMovementType(ScrollMovement m) { movementType_ = m; }

    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float t);
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float t);

    // Moves the content by `canvasDelta` on the allowed axes, then clamps.
    void ScrollBy(Vector2 canvasDelta);
    bool isDragging() const { return dragging_; }

    void OnBeginDrag(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;

    void VisitFields(FieldVisitor& v) override;
    void OnDisable() override { dragging_ = false; }

  private:
    // Moves the content's world position by `worldDelta` (canvas units).
    void MoveContent(Vector2 worldDelta);
    void Clamp();
    float NormalizedOn(int axis) const;
    void SetNormalizedOn(int axis, float t);

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    ScrollMovement movementType_ = ScrollMovement::Clamped;
    bool dragging_ = false;
};

}  // namespace engine
