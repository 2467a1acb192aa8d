#pragma once
// Decoration meant only for the crafting view, hidden when the fight starts.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"

class ObjectCloserOnGameStart : public engine::Behaviour {
    COMPONENT(ObjectCloserOnGameStart)
  public:
    std::vector<engine::Ref<engine::GameObject>> CloseObjects;

    void GameStarted() {
        for (auto& o : CloseObjects)
            if (o) o->SetActive(false);
    }
    void VisitFields(engine::FieldVisitor& v) override { FIELD(v, CloseObjects); }
};
