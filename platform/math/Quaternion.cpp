/*
 * Builds rotations from Euler angles, an axis and angle, or directions, and also measures, blends
 * and reads them back. Results are normalised where the arithmetic could drift from unit length.
 * Slerp and RotateTowards only work out a fraction and leave the blending to SlerpUnclamped.
 * Inverse trigonometry goes through portable_math, so those steps do not depend on the C library's
 * rounding.
 */
#include "platform/math/Quaternion.h"

#include <algorithm>
#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/math/PortableMath.h"

namespace engine {

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
    // AngleAxis about each unit axis, without normalising an axis that already is (the same
    // bits: the zero parts are still multiplied, so their signs follow the sine's).
    // Most rotations turn about one axis: a zero angle skips the library calls, whose results
    // for it are exact (the sine of a signed zero is that zero, its cosine one).
    auto turn = [](float degrees, Vector3 n) {
        const float half = degrees * Mathf::Deg2Rad * 0.5f;
        const bool zero = half == 0.0f;
        const float s = zero ? half : std::sin(half);
        return Quaternion{n.x * s, n.y * s, n.z * s, zero ? 1.0f : std::cos(half)};
    };
    const Quaternion qx = turn(xDeg, Vector3::right());
    const Quaternion qy = turn(yDeg, Vector3::up());
    const Quaternion qz = turn(zDeg, Vector3::forward());
    // eulerAngles assumes this product order; changing one without the other breaks the round
    // trip.
    return (qy * qx * qz).normalized();
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
    const Vector3 n = axis.normalized();
    // Vector3::normalized returns zero for a vector too short to have a direction, so such an axis
    // means no turn.
    if (n.sqrMagnitude() == 0.0f) return identity();
    // A quaternion stores the half angle: 90 degrees about Y gives y = w = 0.7071.
    const float half = degrees * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Vector3 Quaternion::eulerAngles() const {
    // Rotation matrix entries of q = qY * qX * qZ; m12 = -sin(X).
    const float m12 = 2.0f * (y * z - w * x);
    // Rounding can push the sine just past 1, for which Asinf returns NaN.
    const float sx = std::clamp(-m12, -1.0f, 1.0f);
    float ex, ey, ez;
    // Within about 0.26 degrees of straight up or down, the four entries used below shrink towards
    // zero with cos(X), and their ratios would be mostly rounding noise.
    if (std::fabs(sx) < 0.99999f) {
        ex = portable_math::Asinf(sx);
        const float m02 = 2.0f * (x * z + w * y);
        const float m22 = 1.0f - 2.0f * (x * x + y * y);
        const float m10 = 2.0f * (x * y + w * z);
        const float m11 = 1.0f - 2.0f * (x * x + z * z);
        ey = portable_math::Atan2f(m02, m22);
        ez = portable_math::Atan2f(m10, m11);
    } else {
        // Gimbal lock: fold the whole remaining turn into Y.
        ex = sx > 0 ? Mathf::PI / 2 : -Mathf::PI / 2;
        const float m00 = 1.0f - 2.0f * (y * y + z * z);
        const float m20 = 2.0f * (x * z - w * y);
        ey = portable_math::Atan2f(-m20, m00);
        ez = 0.0f;
    }
    auto wrap = [](float rad) {
        float d = Mathf::Repeat360(rad * Mathf::Rad2Deg);
        // Values a hair below 360 from float noise read as 0.
        return d > 359.9999f ? 0.0f : d;
    };
    return {wrap(ex), wrap(ey), wrap(ez)};
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = forward.normalized();
    if (f.sqrMagnitude() == 0.0f) return identity();
    Vector3 r = Vector3::Cross(up, f).normalized();
    // Cross(up, f) vanishes when the view runs along `up`, so world forward stands in. Looking
    // straight up with the default `up` gives r = (-1, 0, 0) and u = (0, 0, 1). If that vanishes
    // too, X is used.
    if (r.sqrMagnitude() == 0.0f) r = Vector3::Cross(Vector3::forward(), f).normalized();
    if (r.sqrMagnitude() == 0.0f) r = Vector3::right();
    // f and r are perpendicular unit vectors, so u needs no normalising.
    const Vector3 u = Vector3::Cross(f, r);
    // Columns r, u, f form the rotation matrix.
    const float m00 = r.x, m01 = u.x, m02 = f.x;
    const float m10 = r.y, m11 = u.y, m12 = f.y;
    const float m20 = r.z, m21 = u.z, m22 = f.z;
    const float trace = m00 + m11 + m22;
    Quaternion q;
    // Each branch finds one component from the diagonal and divides by s, four times that
    // component. Choosing w when the trace is positive, else the largest of x, y and z, keeps s at
    // about 2 or more. A half turn about Y has trace -1 and m11 = 1, so s = 4 and y = 1.
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        const float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        const float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        const float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

Quaternion Quaternion::FromToRotation(Vector3 from, Vector3 to) {
    const Vector3 a = from.normalized(), b = to.normalized();
    const float d = Vector3::Dot(a, b);
    if (d > 0.999999f) return identity();
    // For opposite directions the cross product and 1 + d both vanish, so take a half turn about
    // an axis perpendicular to `a`. Y replaces X when `a` itself lies along X.
    if (d < -0.999999f) {
        Vector3 axis = Vector3::Cross(Vector3::right(), a);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up(), a);
        return AngleAxis(180.0f, axis);
    }
    const Vector3 c = Vector3::Cross(a, b);
    // The parts are sin and 1 + cos of the full angle, which normalise to the sine and cosine of
    // half of it. X to Y gives (0, 0, 1, 1), a 90 degree turn about Z. A zero input gives
    // identity.
    return Quaternion{c.x, c.y, c.z, 1.0f + d}.normalized();
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
    float d = Dot(a, b);
    // q and -q are the same rotation; flipping one makes the blend take the shorter way round.
    if (d < 0.0f) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // Nearly equal rotations would divide by a sine close to zero below; a straight blend is
    // accurate enough here.
    if (d > 0.9995f) {
        return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                          a.w + (b.w - a.w) * t}
            .normalized();
    }
    const float theta = portable_math::Acosf(d);
    const float s = std::sin(theta);
    const float wa = std::sin((1.0f - t) * theta) / s;
    const float wb = std::sin(t * theta) / s;
    return Quaternion{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb,
                      a.w * wa + b.w * wb}
        .normalized();
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) {
    return SlerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f));
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
    // The absolute value makes q and -q count as equal, and the cap keeps rounding from giving
    // Acosf a value above 1.
    const float d = std::min(std::fabs(Dot(a, b)), 1.0f);
    // The dot product is the cosine of half the angle, hence the doubling. Differences under about
    // 0.16 degrees read as 0.
    return d > 0.999999f ? 0.0f : 2.0f * portable_math::Acosf(d) * Mathf::Rad2Deg;
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
    const float angle = Angle(from, to);
    // Returning `to` also avoids dividing by zero below.
    if (angle == 0.0f) return to;
    // With 90 degrees to go and a limit of 30, t is 1/3; the cap at 1 prevents overshoot.
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
}

}  // namespace engine
