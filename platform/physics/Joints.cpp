// The joint components and their Bullet constraints. Both joint kinds become a six-degree
// generic constraint: each degree is locked, limited or free in the joint's frame.
#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {
using namespace physics_detail;

namespace {

// A lower bound above the upper one leaves a degree free in Bullet's generic constraint.
constexpr float kFreeLo = 1, kFreeHi = -1;

// Writes one component of both bound vectors. Limited sorts its ends, since 30 and -10 left
// reversed would read as a free degree; Locked and Free ignore `low` and `high`.
void SetDegree(Vector3& lo, Vector3& hi, int axis, ConfigurableJointMotion m, float low,
               float high) {
    switch (m) {
        case ConfigurableJointMotion::Locked:
            lo[axis] = hi[axis] = 0;
            break;
        case ConfigurableJointMotion::Limited:
            lo[axis] = std::min(low, high);
            hi[axis] = std::max(low, high);
            break;
        case ConfigurableJointMotion::Free:
            lo[axis] = kFreeLo;
            hi[axis] = kFreeHi;
            break;
    }
}

}  // namespace

// Swings ignore the sign of their limit, so 40 gives -40 to 40. The linear bounds keep their
// defaults, which must be equal for the anchor to stay pinned.
JointLimits CharacterJoint::limits() const {
    JointLimits l;
    l.axis = axis;
    l.secondaryAxis = swingAxis;
    const float s1 = std::fabs(swing1Limit.limit), s2 = std::fabs(swing2Limit.limit);
    l.angularLower = {std::min(lowTwistLimit.limit, highTwistLimit.limit), -s1, -s2};
    l.angularUpper = {std::max(lowTwistLimit.limit, highTwistLimit.limit), s1, s2};
    return l;
}

// Only the twist about X can be lopsided: -20 and 70 stay as they are, while a Y or Z limit of 30
// becomes -30 to 30.
JointLimits ConfigurableJoint::limits() const {
    JointLimits l;
    l.axis = axis;
    l.secondaryAxis = secondaryAxis;
    const float d = std::fabs(linearLimit.limit);
    SetDegree(l.linearLower, l.linearUpper, 0, xMotion, -d, d);
    SetDegree(l.linearLower, l.linearUpper, 1, yMotion, -d, d);
    SetDegree(l.linearLower, l.linearUpper, 2, zMotion, -d, d);
    SetDegree(l.angularLower, l.angularUpper, 0, angularXMotion, lowAngularXLimit.limit,
              highAngularXLimit.limit);
    const float y = std::fabs(angularYLimit.limit), z = std::fabs(angularZLimit.limit);
    SetDegree(l.angularLower, l.angularUpper, 1, angularYMotion, -y, y);
    SetDegree(l.angularLower, l.angularUpper, 2, angularZMotion, -z, z);
    return l;
}

void Joint::OnEnable() {
    Engine::Current().Service<PhysicsWorld>().Register(*this);
}
void Joint::OnDisable() {
    if (world_) world_->Unregister(*this);
}
Joint::~Joint() {
    if (world_) world_->Unregister(*this);
}

// ---- joints

void PhysicsWorld::PollJoint(JointEntry& j) {
    // Rebuilds the constraint when the joint differs from the state saved at the last change. A
    // body counts only while it is in the world, so its arrival is itself a difference.
    Joint& joint = *j.joint;
    if (!j.own) j.own = joint.GetComponent<Rigidbody>();
    Rigidbody* own = j.own.Get();
    btRigidBody* a = own && own->entry_ && own->entry_->inWorld ? own->entry_->body.get() : nullptr;
    Rigidbody* connected = joint.connectedBody.Get();
    btRigidBody* b =
        connected && connected != own && connected->entry_ && connected->entry_->inWorld
            ? connected->entry_->body.get()
            : nullptr;
    const JointLimits limits = joint.limits();
    // `connected` is compared besides `b`, because two different targets outside the world both
    // give a null `b`.
    if (a == j.bodyA && b == j.bodyB && connected == j.connected &&
        joint.connectedMassScale == j.connectedMassScale && joint.massScale == j.massScale &&
        joint.anchor == j.anchor && joint.enableCollision == j.enableCollision &&
        limits == j.limits)
        return;
    if (j.constraint) {
        // For a joint with one body, Bullet supplies its shared fixed body as the other side, so
        // both calls have a target. The world keeps a raw pointer, so the constraint is removed
        // before it is freed.
        j.constraint->getRigidBodyA().activate(true);
        j.constraint->getRigidBodyB().activate(true);
        world_->removeConstraint(j.constraint.get());
        j.constraint.reset();
    }
    // Saved even when `a` is null, so an unchanged joint is not redone, and before BuildJoint,
    // which reads the bodies and limits from the entry.
    j.bodyA = a;
    j.bodyB = b;
    j.connected = connected;
    j.connectedMassScale = joint.connectedMassScale;
    j.massScale = joint.massScale;
    j.anchor = joint.anchor;
    j.enableCollision = joint.enableCollision;
    j.limits = limits;
    if (a) BuildJoint(j);
}

void PhysicsWorld::BuildJoint(JointEntry& j) {
    const Joint& joint = *j.joint;
    const JointLimits& lim = j.limits;
    btVector3 x = ToBt(lim.axis);
    x = x.length2() > 1e-12f ? x.normalized() : btVector3(1, 0, 0);
    btVector3 y = ToBt(lim.secondaryAxis);
    // Keeps only the part at right angles to `x`: (1, 1, 0) against X leaves (0, 1, 0). If almost
    // nothing is left, a perpendicular is chosen below; testing z keeps that cross product from
    // vanishing.
    y -= x * x.dot(y);
    if (y.length2() < 1e-10f)
        y = x.cross(std::fabs(x.z()) < 0.9f ? btVector3(0, 0, 1) : btVector3(0, 1, 0));
    y.normalize();
    const btVector3 z = x.cross(y);
    // The constructor takes rows, so x, y and z become the columns and the frame maps joint axes
    // to body axes.
    const btMatrix3x3 basis(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
    // Body poses carry no scale, so it goes into the anchor: (0, 1, 0) at scale 2 becomes (0, 2,
    // 0).
    const Vector3 anchor = Vector3::Scale(joint.anchor, joint.transform().lossyScale());
    const btTransform frameA(basis, ToBt(anchor));
    const btTransform world = j.bodyA->getWorldTransform() * frameA;
    if (j.bodyB) {
        // The same world frame seen from B, so the limits count from the present relative pose.
        const btTransform frameB = j.bodyB->getWorldTransform().inverse() * world;
        j.constraint =
            std::make_unique<btGeneric6DofSpring2Constraint>(*j.bodyA, *j.bodyB, frameA, frameB);
    } else {
        j.constraint = std::make_unique<btGeneric6DofSpring2Constraint>(*j.bodyA, frameA);
    }
    constexpr float kRad = 0.01745329252f;
    // The middle Euler axis of the constraint cannot reach a right angle.
    constexpr float kMaxY = 1.5533430f;
    btVector3 lo = ToBt(lim.angularLower * kRad), hi = ToBt(lim.angularUpper * kRad);
    // Free bounds of 1 and -1 are still reversed in radians and skip the clamp; a limit of 120
    // degrees is cut to about 89.
    if (lo.y() <= hi.y()) {
        lo.setY(std::clamp(lo.y(), -kMaxY, kMaxY));
        hi.setY(std::clamp(hi.y(), -kMaxY, kMaxY));
    }
    j.constraint->setLinearLowerLimit(ToBt(lim.linearLower));
    j.constraint->setLinearUpperLimit(ToBt(lim.linearUpper));
    j.constraint->setAngularLowerLimit(lo);
    j.constraint->setAngularUpperLimit(hi);
    world_->addConstraint(j.constraint.get(), !j.enableCollision);
    j.bodyA->activate(true);
    if (j.bodyB) j.bodyB->activate(true);
}

// Clearing the saved bodies along with the constraint makes PollJoint see a change and build the
// joint anew once its own body is in the world.
void PhysicsWorld::DropJointsOf(const btRigidBody* body) {
    for (auto& j : joints_) {
        if (!j->constraint || (j->bodyA != body && j->bodyB != body)) continue;
        j->constraint->getRigidBodyA().activate(true);
        j->constraint->getRigidBodyB().activate(true);
        world_->removeConstraint(j->constraint.get());
        j->constraint.reset();
        j->bodyA = j->bodyB = nullptr;
        j->connected = nullptr;
    }
}

}  // namespace engine
