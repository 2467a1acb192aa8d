/*
 * Update polls makeTrigger and acts on the first frame that finds it set.
 */
#include "fight/ColliderTriggerConverter.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

void ColliderTriggerConverter::Update() {
    if (!makeTrigger) return;
    if (auto* box = GetComponentInChildren<engine::BoxCollider>()) box->isTrigger = true;
    makeTrigger = false;
    // Must stay last, since this destroys the component itself.
    engine::Object::DestroyImmediate(this);
}
