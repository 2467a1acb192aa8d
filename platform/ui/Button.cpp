/*
 * Turns pointer events into clicks and keeps the target graphic's tint matched to the button's
 * state. The pointer handlers only record whether the pointer is down and inside; state() derives
 * the state from those flags and from interactability, and ApplyTint writes its colour. Changes in
 * the canvas groups above arrive through ButtonTints, which the button joins while enabled and
 * which calls RefreshTint.
 */
#include "platform/ui/Button.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/ButtonTints.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace engine {

void Button::SetInteractable(bool on) {
    interactable_ = on;
    ApplyTint();
}

bool Button::IsInteractable() const {
    return interactable_ && groups_.Resolve(gameObject()).interactable;
}

void Button::SetColors(const ColorBlock& colors) {
    colors_ = colors;
    ApplyTint();
}

// Falls back to the object's own graphic only if no target was ever set; a target that was set but
// is gone gives null, so no other graphic gets tinted in its place.
Graphic* Button::targetGraphic() const {
    if (Graphic* g = targetGraphic_.Get()) return g;
    return targetGraphic_.WasSet() ? nullptr : GetComponent<Graphic>();
}

// The order matters: Disabled wins over any pointer state. A held pointer that slides off shows
// Normal, and Pressed again when it comes back.
Button::State Button::state() const {
    if (!IsInteractable()) return State::Disabled;
    if (pointerDown_ && pointerInside_) return State::Pressed;
    if (pointerInside_) return State::Highlighted;
    return State::Normal;
}

// Checks for itself, since tools can call it without a pointer event.
void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick_.Invoke();
}

void Button::OnPointerDown(const PointerEventData&) {
    pointerDown_ = true;
    ApplyTint();
}

void Button::OnPointerUp(const PointerEventData&) {
    pointerDown_ = false;
    ApplyTint();
}

void Button::OnPointerClick(const PointerEventData&) {
    Press();
}

void Button::OnPointerEnter(const PointerEventData&) {
    pointerInside_ = true;
    ApplyTint();
}

void Button::OnPointerExit(const PointerEventData&) {
    pointerInside_ = false;
    ApplyTint();
}

// Skips buttons already showing the right colour, but retries those not tinted yet, such as one
// that had no graphic.
void Button::RefreshTint() {
    if (transition_ == ButtonTransition::ColorTint && (!tinted_ || state() != tintedState_))
        ApplyTint();
}

void Button::OnEnable() {
    tints_ = &Engine::Current().Service<ButtonTints>();
    tints_->Add(*this);
    ApplyTint();
}

// The engine disables every button before its services go; this covers one destroyed
// without that.
Button::~Button() {
    if (tints_) tints_->Remove(*this);
}

void Button::OnDisable() {
    if (tints_) tints_->Remove(*this);
    // Cleared so that the destructor does not remove the button a second time.
    tints_ = nullptr;
    // A button disabled in mid-press must not come back as Pressed.
    pointerDown_ = pointerInside_ = false;
    tinted_ = false;
    // The tint is multiplied in, so white gives the graphic its own colour back.
    if (Graphic* g = targetGraphic(); g && transition_ == ButtonTransition::ColorTint)
        g->SetTint(Color::white());
}

void Button::ApplyTint() {
    if (transition_ != ButtonTransition::ColorTint || !isActiveAndEnabled()) return;
    Graphic* g = targetGraphic();
    if (!g) return;
    // Set only once a graphic is found; until then RefreshTint keeps trying.
    tinted_ = true;
    tintedState_ = state();
    switch (tintedState_) {
        case State::Normal:
            g->SetTint(colors_.normalColor);
            break;
        case State::Highlighted:
            g->SetTint(colors_.highlightedColor);
            break;
        case State::Pressed:
            g->SetTint(colors_.pressedColor);
            break;
        case State::Disabled:
            g->SetTint(colors_.disabledColor);
            break;
    }
}

void Button::VisitFields(FieldVisitor& v) {
    Field(v, "onClick", onClick_);
    Field(v, "interactable", interactable_);
    Field(v, "transition", transition_);
    Field(v, "colors", colors_);
    Field(v, "targetGraphic", targetGraphic_);
}

}  // namespace engine
