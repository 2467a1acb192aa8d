/*
 * Relates screen pixels to canvas units and finds the outermost canvas above an object. One scale
 * factor, worked out afresh from the screen size on each call, serves the size and both
 * conversions, so they agree after a resize. While enabled, a canvas is registered with the event
 * system.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"

namespace engine {

// Pixels per canvas unit. Expand takes the smaller ratio, so the whole reference area fits: with
// ratios 2 and 1.5 the factor is 1.5, and the canvas is a third wider than the reference.
float Canvas::scaleFactor() const {
    const float sx = static_cast<float>(Screen::width()) / kReferenceResolution.x;
    const float sy = static_cast<float>(Screen::height()) / kReferenceResolution.y;
    switch (scaleRule_) {
        case CanvasScaleRule::MatchWidth:
            return sx;
        case CanvasScaleRule::MatchHeight:
            return sy;
        case CanvasScaleRule::Expand:
            break;
    }
    return std::min(sx, sy);
}

Vector2 Canvas::size() const {
    const float s = scaleFactor();
    return {static_cast<float>(Screen::width()) / s, static_cast<float>(Screen::height()) / s};
}

Vector2 Canvas::ScreenToCanvas(Vector2 screenPixels) const {
    return screenPixels / scaleFactor();
}

Vector2 Canvas::CanvasToScreen(Vector2 canvasUnits) const {
    return canvasUnits * scaleFactor();
}

// Disabled canvases above do not count, so switching one off can make this one a root.
bool Canvas::isRootCanvas() const {
    for (const GameObject* p = gameObject().parent(); p; p = p->parent())
        for (Canvas* c : p->GetComponents<Canvas>())
            if (c->enabled()) return false;
    return true;
}

// The walk does not stop at the first match: each enabled canvas further up replaces the last, so
// the outermost wins. Null if there is none.
Canvas* Canvas::RootOf(const GameObject& go) {
    Canvas* found = nullptr;
    for (const GameObject* p = &go; p; p = p->parent())
        for (Canvas* c : p->GetComponents<Canvas>())
            if (c->enabled()) found = c;
    return found;
}

void Canvas::VisitFields(FieldVisitor& v) {
    Field(v, "sortingOrder", sortingOrder_);
    Field(v, "scaleRule", scaleRule_);
    Field(v, "renderMode", renderMode_);
}

// Registering here also brings the event system into being, so a scene with a canvas receives
// pointer events without further set-up.
void Canvas::OnEnable() {
    Engine::Current().Service<EventSystem>().AddCanvas(*this);
}

void Canvas::OnDisable() {
    // The event system may already be gone, and leaving it must not create a new one.
    if (auto* es = Engine::Current().FindService<EventSystem>()) es->RemoveCanvas(*this);
}

}  // namespace engine
