#pragma once
// Conversions between our math types and Bullet's, and collider shape building. Internal.
#include <btBulletDynamicsCommon.h>

#include <memory>

#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"

namespace engine::physics_detail {

inline btVector3 ToBt(Vector3 v) {
    return {v.x, v.y, v.z};
}
inline Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion FromBt(const btQuaternion& q) {
    return {q.x(), q.y(), q.z(), q.w()};
}
inline btTransform Pose(Vector3 p, Quaternion q) {
    return btTransform(ToBt(q), ToBt(p));
}

// The collider's frame in the world: its object's rotation, at its scaled centre.
inline btTransform ColliderPose(const Collider& c, const ColliderShape& s) {
    const Transform& t = c.transform();
    return Pose(t.TransformPoint(s.center), t.rotation());
}

// A Bullet shape for `s` with the object's world scale baked into its dimensions.
std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& s, Vector3 scale);

}  // namespace engine::physics_detail
