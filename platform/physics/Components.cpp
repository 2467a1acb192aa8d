// The Rigidbody and Collider components: registration with the world and the body API.
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {
using namespace physics_detail;

namespace {

// Gives 0 for a frozen axis and 1 for a free one, to be multiplied into a world-space velocity:
// with only FreezePositionY set the factor is (1, 0, 1), and (3, 4, 5) becomes (3, 0, 5).
btVector3 LinearFactor(RigidbodyConstraints c) {
    using C = RigidbodyConstraints;
    return {HasFlag(c, C::FreezePositionX) ? 0.0f : 1.0f,
            HasFlag(c, C::FreezePositionY) ? 0.0f : 1.0f,
            HasFlag(c, C::FreezePositionZ) ? 0.0f : 1.0f};
}
btVector3 AngularFactor(RigidbodyConstraints c) {
    using C = RigidbodyConstraints;
    return {HasFlag(c, C::FreezeRotationX) ? 0.0f : 1.0f,
            HasFlag(c, C::FreezeRotationY) ? 0.0f : 1.0f,
            HasFlag(c, C::FreezeRotationZ) ? 0.0f : 1.0f};
}

}  // namespace

// ---- Rigidbody

void Rigidbody::OnEnable() {
    Engine::Current().Service<PhysicsWorld>().Register(*this);
}
void Rigidbody::OnDisable() {
    if (world_) world_->Unregister(*this);
}
Rigidbody::~Rigidbody() {
    if (world_) world_->Unregister(*this);
}

// Every Rigidbody method below reaches the Bullet body through here, so even a const getter can
// run a Sync. The result may be null, hence the callers' checks.
BodyEntry* Rigidbody::Entry() const {
    // A body added this frame gets its shape and mass before a force or velocity lands on it.
    if (entry_ && !entry_->inWorld && world_) world_->Sync();
    return entry_;
}

Vector3 Rigidbody::velocity() const {
    const BodyEntry* e = Entry();
    return e ? FromBt(e->body->getLinearVelocity()) : Vector3::zero();
}

void Rigidbody::SetVelocity(Vector3 v) {
    BodyEntry* e = Entry();
    if (!e || isKinematic) return;
    e->body->setLinearVelocity(ToBt(v) * LinearFactor(constraints));
    // Bullet does not wake a body when its velocity is set, and a sleeping one is not moved.
    e->body->activate(true);
}

Vector3 Rigidbody::angularVelocity() const {
    const BodyEntry* e = Entry();
    return e ? FromBt(e->body->getAngularVelocity()) : Vector3::zero();
}

void Rigidbody::SetAngularVelocity(Vector3 w) {
    BodyEntry* e = Entry();
    if (!e || isKinematic) return;
    e->body->setAngularVelocity(ToBt(w) * AngularFactor(constraints));
    e->body->activate(true);
}

// Force and Acceleration add up in Bullet until the step applies them over its duration; Impulse
// and VelocityChange alter the velocity at once. With mass 2 and 10 along a free axis, Force
// accelerates by 5 and Acceleration by 10, while Impulse adds 5 to the velocity and VelocityChange
// 10.
void Rigidbody::AddForce(Vector3 force, ForceMode mode) {
    BodyEntry* e = Entry();
    if (!e || isKinematic) return;
    btRigidBody& b = *e->body;
    const btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force:
            b.applyCentralForce(f);
            break;
        case ForceMode::Acceleration:
            b.applyCentralForce(f * mass);
            break;
        case ForceMode::Impulse:
            b.applyCentralImpulse(f);
            break;
        case ForceMode::VelocityChange:
            // setLinearVelocity does not apply Bullet's own axis factors, so frozen axes are
            // masked here.
            b.setLinearVelocity(b.getLinearVelocity() + f * LinearFactor(constraints));
            break;
    }
    b.activate(true);
}

// Takes the force in the body's local axes; AddForce does the null and kinematic checks.
void Rigidbody::AddRelativeForce(Vector3 force, ForceMode mode) {
    AddForce(rotation() * force, mode);
}

void Rigidbody::AddTorque(Vector3 torque, ForceMode mode) {
    BodyEntry* e = Entry();
    if (!e || isKinematic) return;
    btRigidBody& b = *e->body;
    const btVector3 t = ToBt(torque);
    switch (mode) {
        case ForceMode::Force:
            b.applyTorque(t);
            break;
        case ForceMode::Impulse:
            b.applyTorqueImpulse(t);
            break;
        case ForceMode::VelocityChange:
            b.setAngularVelocity(b.getAngularVelocity() + t * AngularFactor(constraints));
            break;
        // Bullet's torque calls bring in the inertia, so the value is queued on the entry instead,
        // where repeated calls add up.
        case ForceMode::Acceleration:
            // Mass-independent: applied as an angular velocity change before the next step.
            e->pendingAngularAcceleration += torque;
            break;
    }
    b.activate(true);
}

void Rigidbody::AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode) {
    BodyEntry* e = Entry();
    if (!e || isKinematic) return;
    btRigidBody& b = *e->body;
    // Lever arm from the centre of mass, in world axes. Bullet adds arm x force as torque: (1, 0,
    // 0) with (0, 10, 0) gives (0, 0, 10).
    const btVector3 rel = ToBt(worldPoint) - b.getCenterOfMassPosition();
    const btVector3 f = ToBt(force);
    switch (mode) {
        case ForceMode::Force:
            b.applyForce(f, rel);
            break;
        case ForceMode::Acceleration:
            b.applyForce(f * mass, rel);
            break;
        case ForceMode::Impulse:
            b.applyImpulse(f, rel);
            break;
        case ForceMode::VelocityChange:
            // Scaling by mass makes the linear change equal `f`, while the spin still depends on
            // the inertia.
            b.applyImpulse(f * mass, rel);
            break;
    }
    b.activate(true);
}

Vector3 Rigidbody::position() const {
    const BodyEntry* e = Entry();
    return e && e->inWorld ? FromBt(e->body->getWorldTransform().getOrigin())
                           : transform().position();
}

Quaternion Rigidbody::rotation() const {
    const BodyEntry* e = Entry();
    return e && e->inWorld ? FromBt(e->body->getWorldTransform().getRotation())
                           : transform().rotation();
}

bool Rigidbody::IsSleeping() const {
    const BodyEntry* e = Entry();
    return e && e->body->getActivationState() == ISLAND_SLEEPING;
}

void Rigidbody::Sleep() {
    BodyEntry* e = Entry();
    if (!e || isKinematic) return;
    // Both velocities are cleared so that the body does not resume its old motion when something
    // wakes it.
    e->body->setLinearVelocity(btVector3(0, 0, 0));
    e->body->setAngularVelocity(btVector3(0, 0, 0));
    e->body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (BodyEntry* e = Entry(); e && !isKinematic) e->body->activate(true);
}

// ---- Collider

void Collider::OnEnable() {
    Engine::Current().Service<PhysicsWorld>().Register(*this);
}
void Collider::OnDisable() {
    if (world_) world_->Unregister(*this);
}
// shape() is pure virtual again by now, so nothing reached from Unregister may call it on this
// collider.
Collider::~Collider() {
    if (world_) world_->Unregister(*this);
}

// A registered collider asks the world; one with no world searches the hierarchy instead.
Rigidbody* Collider::attachedRigidbody() const {
    return world_ ? world_->AttachedBody(*this) : gameObject().GetComponentInParent<Rigidbody>();
}

}  // namespace engine
