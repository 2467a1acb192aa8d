#pragma once
// A line or block of text on the canvas. The renderer lays the glyphs out; this holds what to
// show and how. SetText with a pattern applies the number formats of TextFormat.h.
#include <string>
#include <string_view>

#include "platform/core/Fields.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/TextFormat.h"

namespace engine {

enum class TextAlignment {
    TopLeft = 0,
    Top,
    TopRight,
    Left,
    Center,
    Right,
    BottomLeft,
    Bottom,
    BottomRight
};

template <>
struct EnumNames<TextAlignment> {
    static constexpr std::pair<const char*, TextAlignment> items[] = {
        {"TopLeft", TextAlignment::TopLeft},        {"Top", TextAlignment::Top},
        {"TopRight", TextAlignment::TopRight},      {"Left", TextAlignment::Left},
        {"Center", TextAlignment::Center},          {"Right", TextAlignment::Right},
        {"BottomLeft", TextAlignment::BottomLeft},  {"Bottom", TextAlignment::Bottom},
        {"BottomRight", TextAlignment::BottomRight}};
};

class TextLabel final : public Graphic {
    COMPONENT(TextLabel)
  public:
    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    // SetText("{0}", gold) shows the integer part; SetText("+{0:F0}", health) rounds.
    template <class... Args>
    requires(sizeof...(Args) > 0) void SetText(std::string_view pattern, const Args&... args) {
        text_ = Format(pattern, args...);
    }
    float fontSize() const { return fontSize_; }
    void SetFontSize(float size) { fontSize_ = size; }
    TextAlignment alignment() const { return alignment_; }
    void SetAlignment(TextAlignment a) { alignment_ = a; }

    void VisitFields(FieldVisitor& v) override {
        Graphic::VisitFields(v);
        Field(v, "text", text_);
        Field(v, "fontSize", fontSize_);
        Field(v, "alignment", alignment_);
    }

  private:
    std::string text_;
    float fontSize_ = 36;
    TextAlignment alignment_ = TextAlignment::Center;
};

}  // namespace engine
