#pragma once
// Announces the body that the last won level made available, in one crafting scene only.
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/ui/CanvasGroup.h"

class NewBodyUnlocked : public engine::Behaviour {
    COMPONENT(NewBodyUnlocked)
  public:
    std::vector<engine::Ref<engine::Transform>> Bodies;
    engine::Ref<engine::CanvasGroup> canvasGroup;

    void Create();
    void Click();

    void Start() override;
    bool HandleMessage(std::string_view message) override;
    void VisitFields(engine::FieldVisitor& v) override {
        FIELD(v, Bodies);
        FIELD(v, canvasGroup);
    }
};
