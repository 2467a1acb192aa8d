#pragma once
// The body-selection list: offers the unlocked bodies, places unlocked special bodies beside the
// regular body they were first shown next to, and stores the choice.
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UIEvent.h"

class CraftTutorial;
class SelectableBody;

class NBodySelector : public engine::Behaviour, public engine::IUICallTarget {
    COMPONENT(NBodySelector)
  public:
    std::vector<engine::Ref<engine::GameObject>> Items;
    std::vector<engine::Ref<SelectableBody>> SpecialBodies;
    engine::Ref<CraftTutorial> craftTutorial;
    bool crafted = false;

    void Setup(int current);
    void OnClick(int id);

    void Start() override;
    bool HandleCall(std::string_view method, std::string_view argument) override;
    void VisitFields(engine::FieldVisitor& v) override {
        FIELD(v, Items);
        FIELD(v, SpecialBodies);
    }

  private:
    static void Mark(engine::GameObject& entry, bool selected);
    void BodySelected();
};
