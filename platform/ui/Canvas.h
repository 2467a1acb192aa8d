#pragma once
// The root of a screen-space UI: a component on the root UI object. Its units are reference
// pixels of a 1080 x 1920 portrait screen; an element's world position is its place on the
// screen in those units, origin bottom-left. Keep the canvas object itself at the origin with
// scale 1 so that world positions and canvas units coincide.
//
// Scaling: by default (Expand) one canvas unit is min(screenW / 1080, screenH / 1920) pixels, so
// the whole reference screen always fits and a screen of another shape gets extra canvas room
// along its longer side (a 1080 x 2340 phone is 1080 x 2340 units; a 1536 x 2048 tablet is
// 1440 x 1920). MatchWidth and MatchHeight fix one axis instead, for layouts that must fill it.
//
// Canvases with a higher sortingOrder draw over lower ones; equal orders draw in hierarchy
// order (the persistent scene under the active one). A Canvas below another one is part of the
// outer canvas; disabling it hides its subtree.
//
// A WorldSpace canvas is a sign in the 3D scene (a fighter's health bar): its elements' world
// positions and rects are metres in the plane z = its elements' z, the canvas object's scale
// turning its units into metres. It is drawn as the main camera sees it, under every
// screen-space canvas, and never takes the pointer.
#include "platform/core/Behaviour.h"
#include "platform/core/Fields.h"
#include "platform/math/Vector2.h"

namespace engine {

enum class CanvasScaleRule { Expand = 0, MatchWidth = 1, MatchHeight = 2 };
enum class CanvasRenderMode { ScreenSpace = 0, WorldSpace = 1 };

template <>
struct EnumNames<CanvasScaleRule> {
    static constexpr std::pair<const char*, CanvasScaleRule> items[] = {
        {"Expand", CanvasScaleRule::Expand},
        {"MatchWidth", CanvasScaleRule::MatchWidth},
        {"MatchHeight", CanvasScaleRule::MatchHeight}};
};
template <>
struct EnumNames<CanvasRenderMode> {
    static constexpr std::pair<const char*, CanvasRenderMode> items[] = {
        {"ScreenSpace", CanvasRenderMode::ScreenSpace},
        {"WorldSpace", CanvasRenderMode::WorldSpace}};
};

class Canvas final : public Behaviour {
    COMPONENT(Canvas)
  public:
    static constexpr Vector2 kReferenceResolution{1080, 1920};

    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    CanvasScaleRule scaleRule() const { return scaleRule_; }
    void SetScaleRule(CanvasScaleRule rule) { scaleRule_ = rule; }
    CanvasRenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(CanvasRenderMode mode) { renderMode_ = mode; }
    bool worldSpace() const { return renderMode_ == CanvasRenderMode::WorldSpace; }

    // Screen pixels per canvas unit for the current Screen size.
    float scaleFactor() const;
    // The visible canvas area in units (the screen size divided by the scale factor).
    Vector2 size() const;
    Vector2 ScreenToCanvas(Vector2 screenPixels) const;
    Vector2 CanvasToScreen(Vector2 canvasUnits) const;
    // A movement on screen (a drag delta) in canvas units.
    Vector2 ScreenDeltaToCanvas(Vector2 screenDelta) const { return screenDelta / scaleFactor(); }

    // True when no enabled Canvas sits above this one.
    bool isRootCanvas() const;
    // The outermost enabled canvas at or above `go`, or null when `go` is on no canvas.
    static Canvas* RootOf(const GameObject& go);

    void VisitFields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    int sortingOrder_ = 0;
    CanvasScaleRule scaleRule_ = CanvasScaleRule::Expand;
    CanvasRenderMode renderMode_ = CanvasRenderMode::ScreenSpace;
};

}  // namespace engine
