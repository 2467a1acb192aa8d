/*
 * Registers a virtual camera with the brain while it is enabled, and works out its pose from its
 * targets when the brain asks.
 */
#include "platform/camera/VirtualCamera.h"

#include "platform/camera/CameraBrain.h"
#include "platform/core/Engine.h"

namespace engine {

void VirtualCamera::OnEnable() {
    Engine::Current().Service<CameraBrain>().Register(*this);
}

void VirtualCamera::OnDisable() {
    // FindService, unlike Service, does not create a brain merely to leave it.
    if (auto* brain = Engine::Current().FindService<CameraBrain>()) brain->Unregister(*this);
}

bool VirtualCamera::isLive() const {
    auto* brain = Engine::Current().FindService<CameraBrain>();
    return brain && brain->liveCamera() == this;
}

void VirtualCamera::UpdatePose() {
    Transform& t = transform();
    if (Transform* target = follow.Get()) t.SetPosition(target->position() + followOffset);
    if (Transform* target = lookAt.Get()) {
        // Measured after the follow move, so the camera aims from its new position.
        const Vector3 toTarget = target->position() - t.position();
        // Within about 0.00001 units there is no usable direction, so the old rotation stays.
        if (toTarget.sqrMagnitude() > 1e-10f) t.SetRotation(Quaternion::LookRotation(toTarget));
    }
}

}  // namespace engine
