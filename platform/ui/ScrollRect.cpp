/*
 * Scrolls a content rect behind a viewport by moving the content's world position. Drag events are
 * turned into canvas units and go through ScrollBy, which moves the content and then lets Clamp
 * pull it back. The normalized positions are worked out from the two world rects on each call, so
 * no scroll offset is stored that could drift from the transforms.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace engine {
namespace {

float Min(const Rect& r, int axis) {
    return axis == 0 ? r.xMin() : r.yMin();
}
float Max(const Rect& r, int axis) {
    return axis == 0 ? r.xMax() : r.yMax();
}
float Length(const Rect& r, int axis) {
    return axis == 0 ? r.width : r.height;
}

}  // namespace

RectTransform* ScrollRect::viewport() const {
    // Without a viewport of its own, the object's own rect serves as the window.
    if (RectTransform* v = viewport_.Get()) return v;
    return GetComponent<RectTransform>();
}

void ScrollRect::MoveContent(Vector2 worldDelta) {
    RectTransform* c = content_.Get();
    if (!c) return;
    Transform& t = c->transform();
    const Vector3 p = t.position();
    t.SetPosition({p.x + worldDelta.x, p.y + worldDelta.y, p.z});
}

void ScrollRect::ScrollBy(Vector2 canvasDelta) {
    // A locked axis gets a zero delta here, and Clamp skips it as well.
    MoveContent({horizontal_ ? canvasDelta.x : 0, vertical_ ? canvasDelta.y : 0});
    Clamp();
}

void ScrollRect::Clamp() {
    RectTransform* c = content_.Get();
    RectTransform* view = viewport();
    if (!c || !view || movementType_ != ScrollMovement::Clamped) return;
    const Rect cr = c->WorldRect(), vr = view->WorldRect();
    Vector2 fix{};
    for (int axis = 0; axis < 2; ++axis) {
        if (axis == 0 ? !horizontal_ : !vertical_) continue;
        float d = 0;
        // This case comes first so that, below, the content is longer than the view and can leave
        // a gap at one end at most.
        if (Length(cr, axis) <= Length(vr, axis)) {
            // Too short to scroll: pin to the start (left edge, or top edge).
            d = axis == 0 ? Min(vr, 0) - Min(cr, 0) : Max(vr, 1) - Max(cr, 1);
        } else if (Min(cr, axis) > Min(vr, axis)) {
            // With a view from 0 to 100 and content from 20 to 320, d is -20 and the content's
            // start returns to 0.
            d = Min(vr, axis) - Min(cr, axis);
        } else if (Max(cr, axis) < Max(vr, axis)) {
            d = Max(vr, axis) - Max(cr, axis);
        }
        (axis == 0 ? fix.x : fix.y) = d;
    }
    if (fix != Vector2{}) MoveContent(fix);
}

float ScrollRect::NormalizedOn(int axis) const {
    RectTransform* c = content_.Get();
    RectTransform* view = viewport();
    if (!c || !view) return 0;
    const Rect cr = c->WorldRect(), vr = view->WorldRect();
    const float range = Length(cr, axis) - Length(vr, axis);
    // Nothing to scroll, and no division by zero: the result names the end where Clamp pins short
    // content, 0 for left and 1 for top.
    if (range <= 0) return axis == 0 ? 0.0f : 1.0f;
    // 0 means the left or bottom edges meet, 1 the right or top ones. A view from 0 to 100 over
    // content from -50 to 250 gives 50 / 200 = 0.25.
    return (Min(vr, axis) - Min(cr, axis)) / range;
}

void ScrollRect::SetNormalizedOn(int axis, float t) {
    RectTransform* c = content_.Get();
    RectTransform* view = viewport();
    if (!c || !view) return;
    const Rect cr = c->WorldRect(), vr = view->WorldRect();
    const float range = Length(cr, axis) - Length(vr, axis);
    if (range <= 0) return;
    // The inverse of NormalizedOn: 0.25 of a range of 200 puts the content's start 50 before the
    // view's. Clamping t keeps the content covering the view, so Clamp is not needed afterwards.
    const float wantedMin = Min(vr, axis) - Mathf::Clamp01(t) * range;
    const float d = wantedMin - Min(cr, axis);
    MoveContent(axis == 0 ? Vector2{d, 0} : Vector2{0, d});
}

float ScrollRect::horizontalNormalizedPosition() const {
    return NormalizedOn(0);
}
void ScrollRect::SetHorizontalNormalizedPosition(float t) {
    SetNormalizedOn(0, t);
}
float ScrollRect::verticalNormalizedPosition() const {
    return NormalizedOn(1);
}
void ScrollRect::SetVerticalNormalizedPosition(float t) {
    SetNormalizedOn(1, t);
}

void ScrollRect::OnBeginDrag(const PointerEventData&) {
    // Decided once per drag: one that begins while the component is inactive or disabled is
    // ignored until it ends.
    dragging_ = isActiveAndEnabled();
}

void ScrollRect::OnDrag(const PointerEventData& e) {
    if (!dragging_) return;
    const Canvas* canvas = Canvas::RootOf(gameObject());
    if (!canvas) return;
    ScrollBy(canvas->ScreenDeltaToCanvas(e.delta));
}

void ScrollRect::OnEndDrag(const PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::VisitFields(FieldVisitor& v) {
    Field(v, "content", content_);
    Field(v, "viewport", viewport_);
    Field(v, "horizontal", horizontal_);
    Field(v, "vertical", vertical_);
    Field(v, "movementType", movementType_);
}

}  // namespace engine
