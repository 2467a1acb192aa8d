/*
 * Places a group's children in one pass along a line. LayoutNow first gathers the children that
 * take part, then resizes the parent if it fits its content, and only then reads the parent's rect
 * and moves a cursor through it from child to child. Positions are written as local positions,
 * offset by each child's pivot.
 */
#include "platform/ui/LayoutGroup.h"

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace engine {

void LayoutGroup::LayoutNow() {
    RectTransform* parent = GetComponent<RectTransform>();
    if (!parent) return;
    std::vector<RectTransform*> items;
    for (const auto& child : gameObject().children()) {
        if (!child->IsAlive() || !child->activeSelf()) continue;
        RectTransform* rt = child->GetComponent<RectTransform>();
        if (!rt) continue;
        if (const LayoutElement* le = child->GetComponent<LayoutElement>();
            le && le->enabled() && le->ignoreLayout())
            continue;
        // Skipped children never enter the list, so they take up neither length nor a spacing gap.
        items.push_back(rt);
    }
    const bool horizontal = direction_ == LayoutDirection::Horizontal;

    if (fitContent_) {
        // Three items 50 wide with spacing 10 and padding 5 on both sides give 10 + 50 + 60 + 60 =
        // 180. With no items the length is the padding alone.
        float length = horizontal ? padding_.left + padding_.right : padding_.top + padding_.bottom;
        for (size_t i = 0; i < items.size(); ++i)
            length +=
                (horizontal ? items[i]->size().x : items[i]->size().y) + (i > 0 ? spacing_ : 0);
        Vector2 size = parent->size();
        (horizontal ? size.x : size.y) = length;
        parent->SetSize(size);
    }

    // Local space of the parent: its rect runs from -pivot * size to (1 - pivot) * size.
    const Rect area = parent->rect();
    // Must follow the resize above, which moves the edges around the pivot. A width of 180 with
    // pivot 0.5 runs from -90 to 90; with left padding 5 the cursor starts at -85, and 50-wide
    // centred items with spacing 10 land at -60, 0 and 60.
    float cursor = horizontal ? area.xMin() + padding_.left : area.yMax() - padding_.top;
    for (RectTransform* rt : items) {
        const Vector2 s = rt->size(), pv = rt->pivot();
        const Vector3 old = rt->transform().localPosition();
        // Starting from the old position keeps z as it was.
        Vector3 p = old;
        if (horizontal) {
            p.x = cursor + pv.x * s.x;
            cursor += s.x + spacing_;
            const float lo = area.yMin() + padding_.bottom, hi = area.yMax() - padding_.top;
            switch (childAlignment_) {
                case LayoutAlignment::Start:
                    p.y = hi - (1 - pv.y) * s.y;
                    break;  // top
                case LayoutAlignment::Center:
                    // Centres the rect, not the pivot: with pivot 0.25 and height 40 the position
                    // lies 10 below the middle, so the rect reaches 20 to either side of it.
                    p.y = (lo + hi) * 0.5f + (pv.y - 0.5f) * s.y;
                    break;
                case LayoutAlignment::End:
                    p.y = lo + pv.y * s.y;
                    break;
            }
        } else {
            // The cursor is the child's top edge here and moves down, as y grows upwards.
            p.y = cursor - (1 - pv.y) * s.y;
            cursor -= s.y + spacing_;
            const float lo = area.xMin() + padding_.left, hi = area.xMax() - padding_.right;
            switch (childAlignment_) {
                case LayoutAlignment::Start:
                    p.x = lo + pv.x * s.x;
                    break;  // left
                case LayoutAlignment::Center:
                    p.x = (lo + hi) * 0.5f + (pv.x - 0.5f) * s.x;
                    break;
                case LayoutAlignment::End:
                    p.x = hi - (1 - pv.x) * s.x;
                    break;
            }
        }
        // Untouched positions keep the transform's version, so physics and caches stay quiet.
        if (p.x != old.x || p.y != old.y) rt->transform().SetLocalPosition(p);
    }
}

void LayoutGroup::VisitFields(FieldVisitor& v) {
    Field(v, "direction", direction_);
    Field(v, "spacing", spacing_);
    Field(v, "padding", padding_);
    Field(v, "childAlignment", childAlignment_);
    Field(v, "fitContent", fitContent_);
}

}  // namespace engine
