#pragma once
// Flat trigger volumes for UI objects. A 2D collider lies in the plane of its object's world X/Y,
// turns with the object's world Z rotation and scales with its world scale. Overlaps between 2D
// colliders, at least one of them a trigger, raise OnTriggerEnter2D / Stay2D / Exit2D on both
// objects after every physics step. They never push anything.
#include <array>
#include <cstdint>

#include "platform/core/Behaviour.h"
#include "platform/math/Vector2.h"

namespace engine {

class TriggerWorld2D;

// A rectangle in the plane: its centre, its two unit axes and half sizes along them.
struct OrientedBox2D {
    Vector2 center;
    Vector2 axisX{1, 0}, axisY{0, 1};
    Vector2 halfSize;

    std::array<Vector2, 4> Corners() const;
    // True when the interiors overlap (boxes that only touch do not).
    static bool Overlap(const OrientedBox2D& a, const OrientedBox2D& b);
    bool Contains(Vector2 p) const;
};

class Collider2D : public Behaviour {
  public:
    bool isTrigger = false;
    Vector2 offset;

    // The collider's rectangle at its object's current transform.
    virtual OrientedBox2D WorldBox() const = 0;
    bool OverlapPoint(Vector2 worldPoint) const { return WorldBox().Contains(worldPoint); }

    void VisitFields(FieldVisitor& v) override {
        FIELD(v, isTrigger);
        FIELD(v, offset);
    }
    void OnEnable() override;
    void OnDisable() override;
    ~Collider2D() override;

  protected:
    Collider2D() = default;

  private:
    friend class TriggerWorld2D;
    TriggerWorld2D* world_ = nullptr;
};

class BoxCollider2D final : public Collider2D {
    COMPONENT(BoxCollider2D)
  public:
    Vector2 size{1, 1};

    // Worked out again only when the transform (or one above it), the offset or the size
    // changed: the trigger pass asks every collider each step, and most stand still.
    OrientedBox2D WorldBox() const override;
    void VisitFields(FieldVisitor& v) override {
        Collider2D::VisitFields(v);
        FIELD(v, size);
    }

  private:
    OrientedBox2D ComputeWorldBox() const;

    mutable OrientedBox2D box_;
    mutable uint64_t boxVersion_ = 0;
    mutable Vector2 boxOffset_, boxSize_;
    mutable bool boxKnown_ = false;
};

// Marks a UI object as moved by game code. It is kinematic only: it carries no simulation, and
// 2D triggers work with or without it.
class Rigidbody2D final : public Behaviour {
    COMPONENT(Rigidbody2D)
  public:
    bool isKinematic = true;
    void VisitFields(FieldVisitor& v) override { FIELD(v, isKinematic); }
};

}  // namespace engine
