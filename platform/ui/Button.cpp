#include "platform/ui/Button.h"

#include "platform/core/GameObject.h"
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

Graphic* Button::targetGraphic() const {
    if (Graphic* g = targetGraphic_.Get()) return g;
    return targetGraphic_.WasSet() ? nullptr : GetComponent<Graphic>();
}

Button::State Button::state() const {
    return StateWithGroups(groups_.Resolve(gameObject()).interactable);
}

Button::State Button::StateWithGroups(bool groupsInteractable) const {
    if (!interactable_ || !groupsInteractable) return State::Disabled;
    if (pointerDown_ && pointerInside_) return State::Pressed;
    if (pointerInside_) return State::Highlighted;
    return State::Normal;
}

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

void Button::Update() {
    if (transition_ != ButtonTransition::ColorTint) return;
    const uint64_t version = CanvasGroup::InputVersion(), epoch = GameObject::HierarchyEpoch();
    if (version != groupsVersion_ || epoch != groupsEpoch_) {
        groupsVersion_ = version;
        groupsEpoch_ = epoch;
        groupsInteractable_ = groups_.Resolve(gameObject()).interactable;
    }
    if (!tinted_ || StateWithGroups(groupsInteractable_) != tintedState_) ApplyTint();
}

void Button::OnDisable() {
    pointerDown_ = pointerInside_ = false;
    tinted_ = false;
    if (Graphic* g = targetGraphic(); g && transition_ == ButtonTransition::ColorTint)
        g->SetTint(Color::white());
}

void Button::ApplyTint() {
    if (transition_ != ButtonTransition::ColorTint || !isActiveAndEnabled()) return;
    Graphic* g = targetGraphic();
    if (!g) return;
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
