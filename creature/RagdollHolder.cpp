/*
 * Sets the starting visibility of a creature's pieces, differently for crafting and for other
 * scenes, and turns a body part's box collider into a trigger.
 */
#include "creature/RagdollHolder.h"

#include "crafting/CraftDragController.h"
#include "fight/AiController.h"
#include "fight/BodyPartCustomBehaviour.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

void RagdollHolder::VisitFields(engine::FieldVisitor& v) {
    FIELD(v, Items);
    FIELD(v, controller);
    FIELD(v, bodyJointRig);
    FIELD(v, closeAllObjectsOnStart);
    FIELD(v, rigs);
    FIELD(v, CustomBehaviours);
    FIELD(v, partData);
}

void RagdollHolder::Awake() {
    // The crafting branch returns early, so closeAllObjectsOnStart has no effect there.
    if (CraftDragController::InScene()) {
        // Crafting shows the mirrored copy only once the part is placed.
        _inverse = GetComponentInChildren<BodyPartInverse>();
        // Kept in _inverse because the copy is inactive from here on and can be switched on again
        // through that reference.
        if (_inverse) _inverse->gameObject().SetActive(false);
        return;
    }
    if (closeAllObjectsOnStart)
        for (auto& item : Items)
            if (item) item->SetActive(false);
}

void BodyPart::Awake() {
    // Only a child named "GameObject" with a BoxCollider is changed; if either is absent, the part
    // stays as authored.
    if (engine::Transform* child = transform().Find("GameObject"))
        if (auto* box = child->GetComponent<engine::BoxCollider>()) box->isTrigger = true;
}
