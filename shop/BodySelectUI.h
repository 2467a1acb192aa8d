/*
 * Declares a panel that is driven from outside by name: HandleCall takes Clicked with its index as
 * text and leaves other names to HandleMessage.
 */
#pragma once
// The older body-selection panel: one button per body, locked beyond the unlocked count.
#include <string_view>
#include <vector>

#include "platform/math/Color.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIEvent.h"
#include "shop/UIBehaviour.h"

class BodySelectUI : public UIBehaviour, public engine::IUICallTarget {
    COMPONENT(BodySelectUI)
  public:
    // One marker per body, at the same index as its button in items; at most one is on, since each
    // change hides them all first.
    std::vector<engine::Ref<engine::Image>> usedItemImages;
    std::vector<engine::Ref<engine::Button>> items;
    engine::Color normalColor{1, 1, 1, 1};
    // Tints the picture of an entry that cannot be pressed.
    engine::Color lockedColor{0.5f, 0.5f, 0.5f, 1};

    void Initialize() override;
    void Clicked(int index);
    void Next();

    void Awake() override;
    bool HandleCall(std::string_view method, std::string_view argument) override;
    bool HandleMessage(std::string_view message) override;
    void VisitFields(engine::FieldVisitor& v) override {
        FIELD(v, usedItemImages);
        FIELD(v, items);
        FIELD(v, normalColor);
        FIELD(v, lockedColor);
    }

  private:
    void Create();
    void HideMarkers();
};
