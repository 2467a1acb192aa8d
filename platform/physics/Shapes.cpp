/*
 * Turns a collider's shape description and scale into a newly allocated Bullet shape that the
 * caller owns, folding the scale into the dimensions so that the Bullet shape needs no scaling of
 * its own.
 */
#include <algorithm>
#include <cmath>

#include "platform/physics/BulletConvert.h"

namespace engine::physics_detail {

std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& s, Vector3 scale) {
    // Mirroring scales count by their size alone, since Bullet extents must not be negative.
    const Vector3 a{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
    switch (s.kind) {
        case ColliderShape::Box: {
            const btVector3 half(std::fabs(s.size.x) * a.x * 0.5f, std::fabs(s.size.y) * a.y * 0.5f,
                                 std::fabs(s.size.z) * a.z * 0.5f);
            auto box = std::make_unique<btBoxShape>(half);
            // Bullet shrinks a box by its margin internally; thin boxes need a thinner margin.
            const btScalar smallest =
                std::max<btScalar>(std::min({half.x(), half.y(), half.z()}) * 0.5f, 1e-4f);
            if (smallest < box->getMargin()) box->setMargin(smallest);
            return box;
        }
        case ColliderShape::Sphere:
            return std::make_unique<btSphereShape>(
                std::max(1e-4f, std::fabs(s.size.x) * std::max({a.x, a.y, a.z})));
        case ColliderShape::Capsule: {
            const int dir = std::clamp(s.direction, 0, 2);
            const float along = a[dir];
            const float radial = std::max(a[(dir + 1) % 3], a[(dir + 2) % 3]);
            const float r = std::max(1e-4f, std::fabs(s.size.x) * radial);
            // The height includes both round ends, so it can't be less than the diameter, whereas
            // Bullet takes only the straight part between them. Radius 0.5 and height 2 give a
            // straight part of 1; height 0.5 is raised to 1, which leaves 0, a sphere.
            const float h = std::max(std::fabs(s.size.y) * along, 2 * r);
            const float cylinder = h - 2 * r;
            if (dir == 0) return std::make_unique<btCapsuleShapeX>(r, cylinder);
            if (dir == 2) return std::make_unique<btCapsuleShapeZ>(r, cylinder);
            return std::make_unique<btCapsuleShape>(r, cylinder);
        }
    }
    return std::make_unique<btSphereShape>(0.5f);
}

}  // namespace engine::physics_detail
