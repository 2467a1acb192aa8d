/*
 * Equips a fight piece from its catalogue record at Start, and classifies a pitch angle as looking
 * down or not.
 */
#include "creature/PartDataHolder.h"

#include "creature/RagdollHolder.h"
#include "fight/AnimController.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"

void PartDataHolder::VisitFields(engine::FieldVisitor& v) {
    FIELD(v, data);
    FIELD(v, LookRotation);
    FIELD(v, RagdollHolder);
    FIELD(v, lookingDown);
}

bool PartDataHolder::IsLookingDown(float eulerX) {
    // 60.5 rounds to 60 and passes, 61 fails. Angles must already be in 0..360: -10 is refused
    // although 350 passes.
    const int x = engine::Mathf::RoundToInt(eulerX);
    return (x >= 0 && x <= 60) || (x >= 300 && x <= 360);
}

void PartDataHolder::Start() {
    if (!data) {
        engine::Log::Error(name() + " ::: İsimli objeye data tanımlanmadı.");
        // Without a record no components are added.
        return;
    }
    auto* animator = GetComponent<engine::Animator>();
    if (!animator) animator = gameObject().AddComponent<engine::Animator>();
    animator->SetController(data->animator);
    auto* anim = GetComponent<AnimController>();
    if (!anim) anim = gameObject().AddComponent<AnimController>();
    // Uses the fight role _type, not _partType.
    anim->head = data->_type == PartType::Head;
}
