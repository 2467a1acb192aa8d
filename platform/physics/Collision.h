#pragma once
// What a solid contact callback receives. Every pointer describes the other side and is valid for
// the duration of the callback only.
#include <vector>

#include "platform/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

struct ContactPoint {
    Vector3 point;       // world position, halfway between the two surfaces
    Vector3 normal;      // unit, pointing from the other collider towards this one
    float separation{};  // negative while the surfaces overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

struct Collision {
    Collider* collider = nullptr;    // the other collider
    Rigidbody* rigidbody = nullptr;  // its body, or null for a static collider
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    Vector3 relativeVelocity;            // other minus this, at the bodies' origins
    std::vector<ContactPoint> contacts;  // empty on exit

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts.at(index); }
};

}  // namespace engine
