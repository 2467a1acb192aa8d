#pragma once
// Tween shortcuts for UI values. Each names its component as the target, so Tweens::Kill on the
// group or image stops it and a destroyed element ends it.
#include "platform/math/Color.h"
#include "platform/tween/Tween.h"

namespace engine {

class CanvasGroup;
class Graphic;
class Image;

class UiTweens {
  public:
    // Canvas-group alpha.
    static Tween Fade(CanvasGroup& group, float end, float duration);
    // A graphic's own colour alpha (image or text).
    static Tween FadeGraphic(Graphic& graphic, float end, float duration);
    static Tween ColorTo(Graphic& graphic, engine::Color end, float duration);
    // An image's fill amount, 0..1.
    static Tween Fill(Image& image, float end, float duration);
};

}  // namespace engine
