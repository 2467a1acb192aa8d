/*
 * Drives a frog leg's hop during a fight: the animator's speed runs the leg cycle, and a
 * ForceForUp message lifts the whole fighter. Start and Create look up the AiController above the
 * leg and mark that fighter as having frog legs. FixedUpdate then sets the speed for the player's
 * fighter, while for an opponent ForceForUp does so itself. The lift is a coroutine of two tweens,
 * begun only on the ground.
 */
#include "fight/FrogAnimatorEvent.h"

#include "core/GameManager.h"
#include "fight/AiController.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Tweens.h"

namespace TavoGames {

namespace {
constexpr auto kHopConstraints = static_cast<engine::RigidbodyConstraints>(122);

bool Fighting() {
    return GameManager::CurrentPhase == Phases::Fighting;
}

void SetConstraints(AiController& fighter) {
    if (auto* rb = fighter.GetComponent<engine::Rigidbody>()) rb->constraints = kHopConstraints;
}
}  // namespace

void FrogAnimatorEvent::SetSpeed(float value) {
    if (_animator) _animator->SetFloat("FrogSpeed", value);
}

float FrogAnimatorEvent::Curve() const {
    return _animator ? _animator->GetFloat("Curve") : 0.0f;
}

void FrogAnimatorEvent::Awake() {
    _animator = GetComponent<engine::Animator>();
    if (isActv && _animator) _animator->SetBool("useEvent", true);
    SetSpeed(0);
}

void FrogAnimatorEvent::Start() {
    if (GameManager::CurrentPhase == Phases::BodySelecting ||
        GameManager::CurrentPhase == Phases::Crafting)
        return;
    // An opponent's leg may get its animator after it was created (from its part record).
    if (!_animator) _animator = GetComponent<engine::Animator>();
    controller = GetComponentInParent<AiController>();
    if (!isActv || !controller || controller->hasWings) return;
    controller->hasFrogLegs = true;
    if (_animator) _animator->SetBool("useEvent", true);
    SetSpeed(1);
    SetConstraints(*controller);
}

void FrogAnimatorEvent::Create() {
    _animator = GetComponent<engine::Animator>();
    SetSpeed(0);
    controller = GetComponentInParent<AiController>();
    if (isActv && controller) {
        controller->hasFrogLegs = true;
        auto useEvent = [this] {
            if (_animator) _animator->SetBool("useEvent", true);
        };
        useEvent();
        Invoke(useEvent, 0.4f);
        Invoke(useEvent, 1.0f);
        SetSpeed(1);
        SetConstraints(*controller);
    }
    // FixedUpdate does nothing until this is set, even for a leg that Start has already prepared.
    isCreated = true;
}

void FrogAnimatorEvent::FixedUpdate() {
    if (!isCreated || !controller || !controller->isPleyer || blockAllUpdate) return;
    if (controller->hasWings) {
        SetSpeed(0);
        blockAllUpdate = true;
        return;
    }
    if (!Fighting()) {
        SetSpeed(0);
    } else if (controller->GetDir() != 0) {
        SetSpeed(1);
    } else {
        // Without a direction the leg keeps moving until its curve is near either end: at 0.5 it
        // runs on, at 0.97 it stops.
        const float c = Curve();
        if (c < 0.05f || c > 0.95f) SetSpeed(0);
    }
}

bool FrogAnimatorEvent::Grounded() const {
    // The ray starts half a unit up the leg's own axis and is one unit long, so it ends half a
    // unit below the leg and tilts with it. Every hit is checked because other colliders may lie
    // before the ground.
    const engine::Vector3 origin = transform().position() + transform().up() * 0.5f;
    for (const auto& hit :
         engine::Physics::RaycastAll(origin, -transform().up(), 1.0f, engine::Physics::AllLayers))
        if (hit.collider && hit.collider->CompareTag("Ground")) return true;
    return false;
}

void FrogAnimatorEvent::ForceForUp() {
    AiController* fighter = controller.Get();
    if (!fighter || fighter->hasWings || !isActv) return;
    if (fighter->isPleyer) {
        if (fighter->dead) {
            if (auto* box = GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
            return;
        }
        if (!Fighting() || fighter->GetDir() == 0) return;
    } else {
        if (fighter->dead || !Fighting()) {
            SetSpeed(0);
            return;
        }
        if (fighter->IsMoving()) {
            SetSpeed(1);
        } else {
            const float c = Curve();
            if (c < 0.05f || c > 0.95f) SetSpeed(0);
        }
    }
    if (!Grounded()) return;
    // A hop still waiting for its second half would otherwise lift the body towards a target taken
    // from an older height.
    if (_jump) StopCoroutine(_jump);
    _jump = StartCoroutine(DoFrog());
}

engine::Routine FrogAnimatorEvent::DoFrog() {
    if (!Grounded() || !controller) co_return;
    engine::Transform& body = controller->transform();
    // The height is read once, so both targets share it: from 1 with a jump of 2, the first tween
    // goes to 2 and the second to 3.
    const float y = body.position().y;
    engine::Tweens::LocalMoveY(body, y + 0.5f * jump, duration1)
        .SetUpdate(engine::TweenUpdate::Fixed);
    co_await engine::WaitForSeconds{duration1};
    if (!controller) co_return;
    engine::Tweens::LocalMoveY(controller->transform(), y + jump, duration2)
        .SetUpdate(engine::TweenUpdate::Fixed);
}

bool FrogAnimatorEvent::HandleMessage(std::string_view message) {
    // The result tells whether the message was recognised, so it is true even when ForceForUp
    // starts no hop.
    if (message != "ForceForUp") return false;
    ForceForUp();
    return true;
}

}  // namespace TavoGames
