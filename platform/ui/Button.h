#pragma once
// A pressable element: raises onClick on a click (a press and a release on it, without a drag
// taking the press over) while it is interactable, and tints its target graphic with the colour
// of its state. Interactable needs both its own flag and every canvas group above it; a
// non-interactable button still catches the touch, so nothing below it gets the click.
//
// The tint is multiplied into the target's colour (Graphic::tint) and changes at once; the
// target's own colour stays free for tweens. Without a target the first graphic on the object
// is tinted.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Color.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/UIEvent.h"

namespace engine {

class ButtonTints;
class Graphic;

struct ColorBlock {
    Color normalColor = Color::white();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    void VisitFields(FieldVisitor& v) {
        FIELD(v, normalColor);
        FIELD(v, highlightedColor);
        FIELD(v, pressedColor);
        FIELD(v, disabledColor);
    }
};

enum class ButtonTransition { None = 0, ColorTint = 1 };

template <>
struct EnumNames<ButtonTransition> {
    static constexpr std::pair<const char*, ButtonTransition> items[] = {
        {"None", ButtonTransition::None}, {"ColorTint", ButtonTransition::ColorTint}};
};

class Button final : public Behaviour,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IPointerEnterHandler,
                     public IPointerExitHandler {
    COMPONENT(Button)
  public:
    enum class State { Normal, Highlighted, Pressed, Disabled };

    UIEvent& onClick() { return onClick_; }

    bool interactable() const { return interactable_; }
    void SetInteractable(bool on);
    // Its own flag and the canvas groups above it.
    bool IsInteractable() const;

    const ColorBlock& colors() const { return colors_; }
    ColorBlock& colors() { return colors_; }
    void SetColors(const ColorBlock& colors);
    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* g) {
        targetGraphic_ = g;
        tinted_ = false;
        ApplyTint();
    }
    ButtonTransition transition() const { return transition_; }
    void SetTransition(ButtonTransition t) {
        transition_ = t;
        ApplyTint();
    }

    State state() const;
    // Clicks as if pressed and released on it (tools, the bot player): only while interactable.
    void Press();

    void OnPointerDown(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnPointerClick(const PointerEventData& e) override;
    void OnPointerEnter(const PointerEventData& e) override;
    void OnPointerExit(const PointerEventData& e) override;

    void VisitFields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    ~Button() override;
    // Tints again when the state moved: ButtonTints calls it once the groups above may have
    // changed, which raises no event here.
    void RefreshTint();

  private:
    void ApplyTint();

    UIEvent onClick_;
    bool interactable_ = true;
    ButtonTransition transition_ = ButtonTransition::ColorTint;
    ColorBlock colors_;
    Ref<Graphic> targetGraphic_;
    bool pointerDown_ = false;
    bool pointerInside_ = false;
    bool tinted_ = false;  // the graphic shows tintedState_
    State tintedState_ = State::Normal;
    mutable CanvasGroup::Chain groups_;
    ButtonTints* tints_ = nullptr;  // the list it is on while enabled
};

}  // namespace engine
