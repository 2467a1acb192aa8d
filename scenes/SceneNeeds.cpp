/*
 * Checks that an object can play a named animator trigger and reports the first thing lacking: the
 * object, its Animator, or a controller that declares the name as a trigger.
 */
#include "scenes/SceneNeeds.h"

#include "platform/anim/Animator.h"

namespace scenes {

void SceneNeeds::NeedTrigger(std::string_view field, const engine::GameObject* on,
                             std::string_view trigger, std::string_view why) {
    const std::string what =
        "the trigger \"" + std::string(trigger) + "\" (" + std::string(why) + ")";
    if (!on) {
        Missing(field, "no object to play " + what + " on");
        return;
    }
    const auto* animator = on->GetComponent<engine::Animator>();
    if (!animator) {
        Missing(field, "\"" + on->name + "\" has no Animator to play " + what);
        return;
    }
    const auto& controller = animator->runtimeAnimatorController();
    const engine::AnimatorParameter* p = controller ? controller->FindParameter(trigger) : nullptr;
    // A parameter with the right name but another type counts as missing too.
    if (!p || p->type != engine::AnimatorParameterType::Trigger)
        Missing(field,
                "the Animator on \"" + on->name + "\" has no controller that declares " + what);
}

}  // namespace scenes
