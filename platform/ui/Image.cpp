/*
 * Keeps an image's fill settings in range. The setters clamp what they store, and fillAmount()
 * clamps again on read because VisitFields gives the visitor the field itself, past the setter.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace engine {

int Image::OriginCount(FillMethod method) {
    switch (method) {
        case FillMethod::Horizontal:
        case FillMethod::Vertical:
            return 2;
        case FillMethod::Radial90:
        case FillMethod::Radial180:
        case FillMethod::Radial360:
            return 4;
    }
    return 1;
}

void Image::SetFillMethod(FillMethod method) {
    fillMethod_ = method;
    if (fillOrigin_ >= OriginCount(method)) fillOrigin_ = 0;
}

// The range depends on the current method, so set the method first: 3 under Horizontal is stored
// as 1, and a later switch to Radial360 leaves it at 1.
void Image::SetFillOrigin(int origin) {
    fillOrigin_ = std::clamp(origin, 0, OriginCount(fillMethod_) - 1);
}

namespace {
// NaN (a tween over a zero range, a 0 / 0 fraction) reads as empty rather than reaching the
// renderer.
float Clamp01(float v) {
    // std::clamp alone would return NaN unchanged, since its comparisons with NaN are false.
    return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}
}  // namespace

float Image::fillAmount() const {
    return Clamp01(fillAmount_);
}

void Image::SetFillAmount(float amount) {
    fillAmount_ = Clamp01(amount);
}

void Image::VisitFields(FieldVisitor& v) {
    Graphic::VisitFields(v);
    Field(v, "sprite", sprite_);
    Field(v, "type", type_);
    Field(v, "fillMethod", fillMethod_);
    Field(v, "fillOrigin", fillOrigin_);
    Field(v, "fillAmount", fillAmount_);
    Field(v, "fillClockwise", fillClockwise_);
}

}  // namespace engine
