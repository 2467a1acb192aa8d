/*
 * Corrects the fighter's transform directly, rotation in FixedUpdate and depth in Update, while it
 * is alive and the fight runs.
 */
#include "fight/EulerLimiter.h"

#include "core/GameManager.h"
#include "fight/AiController.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"

namespace Tavo_Games {

// Expects angles from 0 to 360, where 315 means 45 degrees the other way: 100 becomes 45, 200
// becomes 315, and 30 or 340 pass.
float EulerLimiter::LimitTilt(float x) {
    if (x < 45) return x;
    if (x <= 180) return 45;
    if (x <= 315) return 315;
    return x;
}

void EulerLimiter::Awake() {
    _controller = GetComponent<AiController>();
}

void EulerLimiter::Start() {
    normalEuler = transform().eulerAngles();
    for (auto* rb : GetComponentsInChildren<engine::Rigidbody>()) rb->maxAngularVelocity = 1;
}

bool EulerLimiter::Active() const {
    return _controller && !_controller->dead && GameManager::CurrentPhase == Phases::Fighting;
}

void EulerLimiter::FixedUpdate() {
    if (!Active()) return;
    const float x = LimitTilt(transform().eulerAngles().x);
    transform().SetEulerAngles({x, normalEuler.y, normalEuler.z});
}

void EulerLimiter::Update() {
    if (!Active()) return;
    engine::Vector3 p = transform().position();
    // Steps by 0.2 a frame: 0.6 goes to 0.4, then 0.2, and rests. The step is smaller than the 0.5
    // wide band, so it cannot jump across.
    if (p.z > 0.25f)
        p.z -= 0.2f;
    else if (p.z < -0.25f)
        p.z += 0.2f;
    else
        return;
    transform().SetPosition(p);
}

}  // namespace Tavo_Games
