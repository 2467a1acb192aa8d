#pragma once
// A simulated body. The colliders on its object and on descendants without a body of their own
// make up its shape. Game code moves it through forces and velocities, or by setting its
// transform (which teleports it before the next step). A kinematic body follows its transform
// and pushes dynamic ones, but is not pushed.
//
// The data fields are plain members that content and game code write directly; the physics
// world reads them before every step, so a change takes effect at the next step.
#include "platform/core/Behaviour.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/PhysicsEnums.h"

namespace engine {

class PhysicsWorld;
namespace physics_detail {
struct BodyEntry;
}

class Rigidbody final : public Behaviour {
    COMPONENT(Rigidbody)
  public:
    float mass = 1;
    float drag = 0;  // linear damping per second
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    float maxAngularVelocity = 7;  // radians per second

    Vector3 velocity() const;
    void SetVelocity(Vector3 v);
    Vector3 angularVelocity() const;  // radians per second, world axes
    void SetAngularVelocity(Vector3 w);

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vector3 force, Vector3 worldPoint, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);

    // Drops every freeze flag (the same as constraints = None).
    void ClearConstraints() { constraints = RigidbodyConstraints::None; }

    // The simulated pose; the transform shows the same after each step.
    Vector3 position() const;
    Quaternion rotation() const;

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    void VisitFields(FieldVisitor& v) override {
        FIELD(v, mass);
        FIELD(v, drag);
        FIELD(v, angularDrag);
        FIELD(v, useGravity);
        FIELD(v, isKinematic);
        FIELD(v, constraints);
        FIELD(v, maxAngularVelocity);
    }

    void OnEnable() override;
    void OnDisable() override;
    ~Rigidbody() override;

  private:
    friend class PhysicsWorld;
    physics_detail::BodyEntry* Entry() const;

    PhysicsWorld* world_ = nullptr;
    physics_detail::BodyEntry* entry_ = nullptr;
};

}  // namespace engine
