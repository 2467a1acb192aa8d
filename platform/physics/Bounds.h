/*
 * Stores the middle and half-size of a box and derives its corners on demand for the point,
 * overlap and growth operations. Extents must not be negative, or the lower corner would pass the
 * upper one and the tests would fail.
 */
#pragma once
// An axis-aligned box in world space: a centre and half-extents.
#include <algorithm>

#include "platform/math/Vector3.h"

namespace engine {

struct Bounds {
    Vector3 center;
    Vector3 extents;

    Bounds() = default;
    // Takes the full size, not the half: a size of 2 stores extents of 1.
    Bounds(Vector3 c, Vector3 size) : center(c), extents(size * 0.5f) {}

    Vector3 size() const { return extents * 2.0f; }
    Vector3 min() const { return center - extents; }
    Vector3 max() const { return center + extents; }
    void SetMinMax(Vector3 lo, Vector3 hi) {
        center = (lo + hi) * 0.5f;
        extents = (hi - lo) * 0.5f;
    }
    bool Contains(Vector3 p) const {
        const Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z &&
               p.z <= hi.z;
    }
    // The point of the box nearest to `p`; `p` itself when it lies inside.
    Vector3 ClosestPoint(Vector3 p) const {
        const Vector3 lo = min(), hi = max();
        return {std::clamp(p.x, lo.x, hi.x), std::clamp(p.y, lo.y, hi.y),
                std::clamp(p.z, lo.z, hi.z)};
    }
    // Boxes that merely touch at a face, edge or corner count as intersecting.
    bool Intersects(const Bounds& o) const {
        const Vector3 a0 = min(), a1 = max(), b0 = o.min(), b1 = o.max();
        return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z &&
               a1.z >= b0.z;
    }
    // A default box is a point at the origin, which stays included: adding (4, 0, 0) gives centre
    // x 2 and extent 2.
    void Encapsulate(Vector3 p) {
        const Vector3 lo = min(), hi = max();
        SetMinMax({std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)},
                  {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)});
    }
};

}  // namespace engine
