#pragma once
// One hit of a ray query. The pointers stay valid until the hit object is destroyed.
#include "platform/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;
class Transform;

struct RaycastHit {
    Vector3 point;
    Vector3 normal;
    float distance = 0;
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // null for a static collider
    Transform* transform = nullptr;  // the rigidbody's transform, else the collider's
};

}  // namespace engine
