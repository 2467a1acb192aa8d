#pragma once
// Lines up the active children of its object in sibling order: left to right (Horizontal) or
// top to bottom (Vertical), from the parent rect's start edge inward by the padding, with
// `spacing` between neighbours; on the other axis each child sits at the start, the centre or
// the end. Reordering the siblings (SetSiblingIndex) therefore reorders what the player sees,
// which is how the shop bar sorts itself. With fitContent the parent rect grows or shrinks
// along the line to hold every child, keeping its pivot where it is, so a scroll view's content
// always has the right length.
//
// Children are placed by their rect sizes; their own scale is not counted. Children without a
// RectTransform, or with ignoreLayout set on a LayoutElement, are left where they are. Layout
// runs in the group's LateUpdate and on LayoutNow().
#include "platform/core/Behaviour.h"
#include "platform/core/Fields.h"

namespace engine {

enum class LayoutDirection { Horizontal = 0, Vertical = 1 };
enum class LayoutAlignment { Start = 0, Center = 1, End = 2 };

template <>
struct EnumNames<LayoutDirection> {
    static constexpr std::pair<const char*, LayoutDirection> items[] = {
        {"Horizontal", LayoutDirection::Horizontal}, {"Vertical", LayoutDirection::Vertical}};
};
template <>
struct EnumNames<LayoutAlignment> {
    static constexpr std::pair<const char*, LayoutAlignment> items[] = {
        {"Start", LayoutAlignment::Start},
        {"Center", LayoutAlignment::Center},
        {"End", LayoutAlignment::End}};
};

struct LayoutPadding {
    float left = 0, right = 0, top = 0, bottom = 0;
    void VisitFields(FieldVisitor& v) {
        FIELD(v, left);
        FIELD(v, right);
        FIELD(v, top);
        FIELD(v, bottom);
    }
};

class LayoutGroup final : public Behaviour {
    COMPONENT(LayoutGroup)
  public:
    LayoutDirection direction() const { return direction_; }
    void SetDirection(LayoutDirection d) { direction_ = d; }
    float spacing() const { return spacing_; }
    void SetSpacing(float s) { spacing_ = s; }
    LayoutPadding padding() const { return padding_; }
    void SetPadding(LayoutPadding p) { padding_ = p; }
    LayoutAlignment childAlignment() const { return childAlignment_; }
    void SetChildAlignment(LayoutAlignment a) { childAlignment_ = a; }
    bool fitContent() const { return fitContent_; }
    void SetFitContent(bool on) { fitContent_ = on; }

    void LayoutNow();

    void VisitFields(FieldVisitor& v) override;
    void LateUpdate() override { LayoutNow(); }

  private:
    LayoutDirection direction_ = LayoutDirection::Horizontal;
    float spacing_ = 0;
    LayoutPadding padding_;
    LayoutAlignment childAlignment_ = LayoutAlignment::Start;
    bool fitContent_ = false;
};

// Marks a child that a LayoutGroup leaves alone (a dragged icon, a badge placed by hand).
class LayoutElement final : public Behaviour {
    COMPONENT(LayoutElement)
  public:
    bool ignoreLayout() const { return ignoreLayout_; }
    void SetIgnoreLayout(bool on) { ignoreLayout_ = on; }
    void VisitFields(FieldVisitor& v) override { Field(v, "ignoreLayout", ignoreLayout_); }

  private:
    bool ignoreLayout_ = false;
};

}  // namespace engine
