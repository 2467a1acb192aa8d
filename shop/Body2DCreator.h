/*
 * Declares a component that answers the SelectBody message by activating one entry of its list and
 * remembering the number.
 */
#pragma once
// Shows the flat silhouette of the stored body.
#include <string_view>
#include <vector>

#include "crafting/Body2D.h"
#include "platform/core/Behaviour.h"

class Body2DCreator : public engine::Behaviour {
    COMPONENT(Body2DCreator)
  public:
    // Indexed by the numeric value of the stored body type, so the order matters.
    std::vector<engine::Ref<Body2D>> bodies;
    int selectedBody = 0;

    Body2D* GetBody() const;
    void SelectBody();

    bool HandleMessage(std::string_view message) override;
    void VisitFields(engine::FieldVisitor& v) override {
        FIELD(v, bodies);
        FIELD(v, selectedBody);
    }
};
