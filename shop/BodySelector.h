/*
 * Declares a component that holds the body objects by type number and exposes the selected one's
 * Body and transform.
 */
#pragma once
// An older body switcher: shows the stored body's object and finds its Body.
#include <vector>

#include "creature/Body.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

class BodySelector : public engine::Behaviour {
    COMPONENT(BodySelector)
  public:
    // The content's value counts until ChangeBody overwrites it with the stored type.
    int SelectedType = 0;
    std::vector<engine::Ref<engine::GameObject>> Bodies;

    Body* GetBody() const { return _body.Get(); }
    engine::Transform* GetBodyParent() const { return _bodyParent.Get(); }
    void ChangeBody();

    void OnEnable() override;
    bool HandleMessage(std::string_view message) override;
    void VisitFields(engine::FieldVisitor& v) override {
        FIELD(v, SelectedType);
        FIELD(v, Bodies);
    }

  private:
    void TakeSelected();

    // Null until a selection has succeeded, so callers of the getters must expect null.
    engine::Ref<Body> _body;
    engine::Ref<engine::Transform> _bodyParent;
};
