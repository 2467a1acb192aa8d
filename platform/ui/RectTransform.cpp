#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

namespace engine {

void RectTransform::SetSizeWithCurrentAnchors(bool horizontal, float value) {
    (horizontal ? size_.x : size_.y) = value;
}

Vector2 RectTransform::anchoredPosition() const {
    const Vector3 p = transform().localPosition();
    return {p.x, p.y};
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
    const Vector3 old = transform().localPosition();
    transform().SetLocalPosition({p.x, p.y, old.z});
}

Rect RectTransform::rect() const {
    return {-pivot_.x * size_.x, -pivot_.y * size_.y, size_.x, size_.y};
}

Rect RectTransform::WorldRect() const {
    // One walk up the chain, remembered until something on it moves: the pointer asks this of
    // every target on each held frame.
    const Transform::WorldPose pose = transform().worldPose();
    const Vector3 p = pose.position;
    const Vector3 s = pose.lossyScale;
    const float w = size_.x * s.x, h = size_.y * s.y;
    Rect r{p.x - pivot_.x * w, p.y - pivot_.y * h, w, h};
    // A negative scale mirrors the element; its rect is the same area.
    if (r.width < 0) r = {r.x + r.width, r.y, -r.width, r.height};
    if (r.height < 0) r = {r.x, r.y + r.height, r.width, -r.height};
    return r;
}

RectTransform& RectTransform::Of(GameObject& go) {
    if (auto* rt = go.GetComponent<RectTransform>()) return *rt;
    return *go.AddComponent<RectTransform>();
}

bool RectTransform::RectangleContainsScreenPoint(const RectTransform& rt, Vector2 screenPixels) {
    const Canvas* canvas = Canvas::RootOf(rt.gameObject());
    if (!canvas || canvas->worldSpace()) return false;
    return rt.ContainsCanvasPoint(canvas->ScreenToCanvas(screenPixels));
}

void RectTransform::VisitFields(FieldVisitor& v) {
    Field(v, "size", size_);
    Field(v, "pivot", pivot_);
}

}  // namespace engine
