#pragma once
// Base of the 3D colliders. A collider with no Rigidbody on its object or an ancestor is static;
// otherwise it is part of the nearest such body's shape. A trigger collider reports overlaps
// (OnTrigger*) instead of pushing. `enabled` is the Behaviour flag: a disabled collider leaves
// the world.
#include "platform/core/Behaviour.h"
#include "platform/physics/Bounds.h"
#include "platform/physics/Ray.h"
#include "platform/physics/RaycastHit.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
namespace physics_detail {
struct ColliderEntry;
}

// The geometry of a collider in its object's local space, before the object's scale.
struct ColliderShape {
    enum Kind { Box, Sphere, Capsule } kind = Box;
    Vector3 center;
    Vector3 size;       // box: full size; sphere: (radius, -, -); capsule: (radius, height, -)
    int direction = 1;  // capsule axis: 0 X, 1 Y, 2 Z
    bool operator==(const ColliderShape&) const = default;
};

class Collider : public Behaviour {
  public:
    bool isTrigger = false;

    // The body this collider belongs to, or null when it is static.
    Rigidbody* attachedRigidbody() const;
    // World-space axis-aligned box around the collider, from its current transform.
    Bounds bounds() const;
    // Casts against this collider alone, at its current transform.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;
    Vector3 ClosestPointOnBounds(Vector3 p) const { return bounds().ClosestPoint(p); }

    virtual ColliderShape shape() const = 0;

    void VisitFields(FieldVisitor& v) override { FIELD(v, isTrigger); }
    void OnEnable() override;
    void OnDisable() override;
    ~Collider() override;

  protected:
    Collider() = default;

  private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    physics_detail::ColliderEntry* entry_ = nullptr;
};

class BoxCollider final : public Collider {
    COMPONENT(BoxCollider)
  public:
    Vector3 center;
    Vector3 size{1, 1, 1};

    ColliderShape shape() const override { return {ColliderShape::Box, center, size, 1}; }
    void VisitFields(FieldVisitor& v) override {
        Collider::VisitFields(v);
        FIELD(v, center);
        FIELD(v, size);
    }
};

class SphereCollider final : public Collider {
    COMPONENT(SphereCollider)
  public:
    Vector3 center;
    float radius = 0.5f;

    ColliderShape shape() const override {
        return {ColliderShape::Sphere, center, {radius, 0, 0}, 1};
    }
    void VisitFields(FieldVisitor& v) override {
        Collider::VisitFields(v);
        FIELD(v, center);
        FIELD(v, radius);
    }
};

class CapsuleCollider final : public Collider {
    COMPONENT(CapsuleCollider)
  public:
    Vector3 center;
    float radius = 0.5f;
    float height = 2;   // end to end, caps included
    int direction = 1;  // 0 X, 1 Y, 2 Z

    ColliderShape shape() const override {
        return {ColliderShape::Capsule, center, {radius, height, 0}, direction};
    }
    void VisitFields(FieldVisitor& v) override {
        Collider::VisitFields(v);
        FIELD(v, center);
        FIELD(v, radius);
        FIELD(v, height);
        FIELD(v, direction);
    }
};

}  // namespace engine
