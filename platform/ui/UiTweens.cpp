/*
 * Builds tweens that read the current value through one lambda and write each step through
 * another, starting from whatever the component shows. The lambdas hold plain pointers, so the
 * component must also be passed as the tween's target, which ends the tween when the element is
 * destroyed.
 */
#include "platform/ui/UiTweens.h"

#include "platform/core/Ref.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

namespace engine {

Tween UiTweens::Fade(CanvasGroup& group, float end, float duration) {
    CanvasGroup* g = &group;
    return Tweens::To(
        g, [g] { return g->alpha(); }, [g](float a) { g->SetAlpha(a); }, end, duration);
}

Tween UiTweens::FadeGraphic(Graphic& graphic, float end, float duration) {
    Graphic* g = &graphic;
    return Tweens::To(
        g, [g] { return g->alpha(); }, [g](float a) { g->SetAlpha(a); }, end, duration);
}

// Writes the whole colour, whereas FadeGraphic changes alpha alone.
Tween UiTweens::ColorTo(Graphic& graphic, engine::Color end, float duration) {
    Graphic* g = &graphic;
    return Tweens::To(
        g, [g] { return g->color(); }, [g](engine::Color c) { g->SetColor(c); }, end, duration);
}

Tween UiTweens::Fill(Image& image, float end, float duration) {
    Image* i = &image;
    return Tweens::To(
        i, [i] { return i->fillAmount(); }, [i](float f) { i->SetFillAmount(f); }, end, duration);
}

}  // namespace engine
