#pragma once
// Base of the joints. A joint links the Rigidbody on its own object to `connectedBody`, or to a
// fixed point in the world when that is unset. The anchor and axes are in the joint object's
// local space; the connected side's frame is taken from the two bodies' poses whenever the joint
// is (re)built, so the bodies keep the relative pose they had at that moment. Changing
// `connectedBody` or `connectedMassScale` rebuilds the joint before the next step.
#include "platform/core/Behaviour.h"
#include "platform/physics/PhysicsEnums.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
namespace physics_detail {
struct JointEntry;
}

struct SoftJointLimit {
    float limit = 0;  // degrees for angles, metres for distances
    float bounciness = 0;
    float contactDistance = 0;
    void VisitFields(FieldVisitor& v) {
        FIELD(v, limit);
        FIELD(v, bounciness);
        FIELD(v, contactDistance);
    }
    bool operator==(const SoftJointLimit&) const = default;
};

// Six degrees of freedom in the joint frame (X = axis, Y = secondary axis): a lower bound above
// the upper one leaves the degree free, equal bounds lock it.
struct JointLimits {
    Vector3 axis{1, 0, 0};
    Vector3 secondaryAxis{0, 1, 0};
    Vector3 linearLower, linearUpper;    // metres
    Vector3 angularLower, angularUpper;  // degrees
    bool operator==(const JointLimits&) const = default;
};

class Joint : public Behaviour {
  public:
    Ref<Rigidbody> connectedBody;
    Vector3 anchor;
    Vector3 axis{1, 0, 0};
    bool enableCollision = false;
    // How heavy the connected body looks to this joint relative to its real mass. Bullet's
    // solver has no per-joint mass scaling, so the values are kept for content and game code and
    // a change only rebuilds the joint; the solve uses the real masses.
    float connectedMassScale = 1;
    float massScale = 1;

    virtual JointLimits limits() const = 0;

    void VisitFields(FieldVisitor& v) override {
        FIELD(v, connectedBody);
        FIELD(v, anchor);
        FIELD(v, axis);
        FIELD(v, enableCollision);
        FIELD(v, connectedMassScale);
        FIELD(v, massScale);
    }
    void OnEnable() override;
    void OnDisable() override;
    ~Joint() override;

  protected:
    Joint() = default;

  private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    physics_detail::JointEntry* entry_ = nullptr;
};

// A ball-and-socket joint with a twist range about `axis` and two swing ranges, for ragdolls.
class CharacterJoint final : public Joint {
    COMPONENT(CharacterJoint)
  public:
    Vector3 swingAxis{0, 1, 0};
    SoftJointLimit lowTwistLimit{-20};
    SoftJointLimit highTwistLimit{70};
    SoftJointLimit swing1Limit{40};  // about swingAxis
    SoftJointLimit swing2Limit{40};  // about axis x swingAxis

    JointLimits limits() const override;
    void VisitFields(FieldVisitor& v) override {
        Joint::VisitFields(v);
        FIELD(v, swingAxis);
        FIELD(v, lowTwistLimit);
        FIELD(v, highTwistLimit);
        FIELD(v, swing1Limit);
        FIELD(v, swing2Limit);
    }
};

// Each of the six degrees of freedom is Locked, Limited or Free.
class ConfigurableJoint final : public Joint {
    COMPONENT(ConfigurableJoint)
  public:
    Vector3 secondaryAxis{0, 1, 0};
    ConfigurableJointMotion xMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion yMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion zMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion angularXMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion angularYMotion = ConfigurableJointMotion::Free;
    ConfigurableJointMotion angularZMotion = ConfigurableJointMotion::Free;
    SoftJointLimit linearLimit{0};  // distance either way on every Limited axis
    SoftJointLimit lowAngularXLimit{0};
    SoftJointLimit highAngularXLimit{0};
    SoftJointLimit angularYLimit{0};
    SoftJointLimit angularZLimit{0};

    JointLimits limits() const override;
    void VisitFields(FieldVisitor& v) override {
        Joint::VisitFields(v);
        FIELD(v, secondaryAxis);
        FIELD(v, xMotion);
        FIELD(v, yMotion);
        FIELD(v, zMotion);
        FIELD(v, angularXMotion);
        FIELD(v, angularYMotion);
        FIELD(v, angularZMotion);
        FIELD(v, linearLimit);
        FIELD(v, lowAngularXLimit);
        FIELD(v, highAngularXLimit);
        FIELD(v, angularYLimit);
        FIELD(v, angularZLimit);
    }
};

}  // namespace engine
