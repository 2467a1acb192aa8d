#pragma once
// A sprite on the canvas, whole or partly filled (progress bars, radial timers, the pieces of
// the win panel). The sprite is a name the renderer resolves; the fill is plain data the
// renderer turns into geometry.
//
// Fill origins by method: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top; Radial90 the
// corner 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right; Radial180 the edge 0 bottom,
// 1 left, 2 top, 3 right; Radial360 the start 0 bottom, 1 right, 2 top, 3 left.
#include <string>

#include "platform/core/Fields.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

namespace engine {

enum class ImageType { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

template <>
struct EnumNames<ImageType> {
    static constexpr std::pair<const char*, ImageType> items[] = {{"Simple", ImageType::Simple},
                                                                  {"Sliced", ImageType::Sliced},
                                                                  {"Tiled", ImageType::Tiled},
                                                                  {"Filled", ImageType::Filled}};
};
template <>
struct EnumNames<FillMethod> {
    static constexpr std::pair<const char*, FillMethod> items[] = {
        {"Horizontal", FillMethod::Horizontal},
        {"Vertical", FillMethod::Vertical},
        {"Radial90", FillMethod::Radial90},
        {"Radial180", FillMethod::Radial180},
        {"Radial360", FillMethod::Radial360}};
};

class Image final : public Graphic {
    COMPONENT(Image)
  public:
    const Sprite& sprite() const { return sprite_; }
    void SetSprite(Sprite sprite) { sprite_ = std::move(sprite); }
    ImageType type() const { return type_; }
    void SetType(ImageType type) { type_ = type; }
    FillMethod fillMethod() const { return fillMethod_; }
    // Also resets an origin that the new method does not have, as editors do.
    void SetFillMethod(FillMethod method);
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin);
    // 0..1; values outside are clamped on write and on read (content may hold any number),
    // and NaN reads as 0.
    float fillAmount() const;
    void SetFillAmount(float amount);
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }

    // How many origins `method` has.
    static int OriginCount(FillMethod method);

    void VisitFields(FieldVisitor& v) override;

  private:
    Sprite sprite_;
    ImageType type_ = ImageType::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    int fillOrigin_ = 0;
    float fillAmount_ = 1;
    bool fillClockwise_ = true;
};

}  // namespace engine
