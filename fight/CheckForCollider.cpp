/*
 * One second after Start this adds a one-shot death listener to the parent fighter, which makes
 * the colliders solid and then removes itself.
 */
#include "fight/CheckForCollider.h"

#include <memory>

#include "fight/AiController.h"
#include "platform/core/GameObject.h"

void CheckForCollider::Start() {
    Invoke([this] { Subscribe(); }, 1.0f);
}

void CheckForCollider::Subscribe() {
    AiController* fighter = GetComponentInParent<AiController>();
    if (!fighter) return;
    engine::Ref<CheckForCollider> self(this);
    // The id is known only once AddListener returns, so the lambda shares an int that is filled in
    // afterwards.
    auto id = std::make_shared<int>(0);
    engine::Ref<AiController> owner(fighter);
    *id = fighter->onDead.AddListener([self, owner, id] {
        if (self)
            for (auto& c : self->colliders)
                if (c) c->isTrigger = false;
        if (owner) owner->onDead.RemoveListener(*id);
    });
}
