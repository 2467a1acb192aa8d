/*
 * Pushes along the set direction or the object's own down axis.
 */
#include "fight/CustomForcer.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

void CustomForcer::Push() {
    if (!mRigidbody) return;
    const engine::Vector3 d = useCustomVector ? direction : -transform().up();
    // A force of 50 over a 0.02 second step gives 1.
    mRigidbody->AddForce(d * engine::Time::deltaTime() * force, forceMode);
}
