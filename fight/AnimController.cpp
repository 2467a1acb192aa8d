#include "fight/AnimController.h"

#include "core/GameManager.h"
#include "fight/AiController.h"
#include "platform/core/GameObject.h"
#include "platform/random/Random.h"

void AnimController::Start() {
    controller = GetComponentInParent<AiController>();
    anim = GetComponent<engine::Animator>();
    randomValue = engine::Random::Range(0.96f, 1.04f);
    GameManager* gm = GameManager::Instance.Get();
    if (anim && gm && gm->GameType == GameType::ThreeD) anim->SetEnabled(true);
    if (!head && anim && anim->runtimeAnimatorController() && controller && !controller->isPleyer)
        anim->SetFloat("Speed", 1);
}

void AnimController::Update() {
    if (!controller) {
        controller = GetComponentInParent<AiController>();
        return;
    }
    if (!anim || !anim->runtimeAnimatorController()) return;
    // Once the fight is over nothing swings the pieces any more: a pose held on a jointed piece
    // is put back every frame however far the ground has to push it out.
    if (ended || controller->dead || GameManager::CurrentPhase == Phases::End) {
        anim->SetEnabled(false);
        SetEnabled(false);
        return;
    }
    if (head) {
        anim->SetEnabled(true);
        anim->SetTrigger("Attack");
        return;
    }
    if (!controller->isPleyer) return;
    const float a =
        GameManager::CurrentPhase == Phases::Fighting ? controller->speed * randomValue : 0.0f;
    anim->SetFloat("Speed", controller->GetDir() < 0 && a > 0 ? -a : a);
}

bool AnimController::HandleMessage(std::string_view message) {
    if (message != "EndIt") return false;
    EndIt();
    return true;
}
