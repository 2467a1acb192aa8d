/*
 * Moves and scales a pointer graphic from mouse button 0 and the pointer position. Visibility is
 * changed through the alpha of a CanvasGroup, not by deactivating the object, so hiding does not
 * itself stop Update from tracking presses and position. Disable reads the press time that Update
 * records and may put itself off.
 */
#include "crafting/CustomCursor.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"

namespace {

float Unscaled() {
    return static_cast<float>(engine::Engine::Current().time().unscaledTime);
}

// Adds the group on first use; later calls find the same one.
engine::CanvasGroup& GroupOf(engine::GameObject& go) {
    auto* group = go.GetComponent<engine::CanvasGroup>();
    return group ? *group : *go.AddComponent<engine::CanvasGroup>();
}

}  // namespace

void CustomCursor::Awake() {
    Instance = this;
    // Taken before any pulse, because both tweens are computed from it and a scale read mid-pulse
    // would shrink the graphic for good.
    originalScale = transform().localScale();
    Enable();
}

void CustomCursor::Update() {
    using engine::Input;
    if (Input::GetMouseButtonDown(0)) {
        _lastClickTime = Unscaled();
        engine::Tweens::Scale(transform(), originalScale * 0.85f, 0.2f);
    }
    if (Input::GetMouseButtonUp(0)) engine::Tweens::Scale(transform(), originalScale, 0.2f);
    if (!justMoveOnMouseButton || Input::GetMouseButton(0))
        transform().SetPosition(PointerOnCanvas() + Offset);
}

engine::Vector3 CustomCursor::PointerOnCanvas() const {
    // The cursor lives on the canvas, whose units are reference pixels, not screen pixels.
    const engine::Vector3 screen = engine::Input::mousePosition();
    const engine::Canvas* canvas = engine::Canvas::RootOf(gameObject());
    // Without a root canvas the raw screen pixels are used.
    if (!canvas) return screen;
    const engine::Vector2 at = canvas->ScreenToCanvas({screen.x, screen.y});
    return {at.x, at.y, screen.z};
}

bool CustomCursor::HandleMessage(std::string_view message) {
    if (message == "Disable")
        Disable();
    else if (message == "Enable")
        Enable();
    else
        return false;
    return true;
}

void CustomCursor::Enable() {
    GroupOf(gameObject()).SetAlpha(1);
}

void CustomCursor::Disable() {
    const float since = Unscaled() - _lastClickTime;
    // Pressed at 10.0 and disabled at 10.1, it tries again 0.3 seconds later. A new press in
    // between postpones hiding once more.
    if (since < 0.4f) {
        // Let the press pulse finish before hiding.
        Invoke([this] { Disable(); }, 0.4f - since);
        return;
    }
    GroupOf(gameObject()).SetAlpha(0);
}
