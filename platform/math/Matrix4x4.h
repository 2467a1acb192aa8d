#pragma once
// Column-vector 4x4 matrix (m[row][column]); a point p maps to M * p. Used for the placements
// handed to the renderer; only what that needs is here.
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace engine {

struct Matrix4x4 {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

    static Matrix4x4 identity() { return {}; }
    static Matrix4x4 Scale(Vector3 s) {
        Matrix4x4 r;
        r.m[0][0] = s.x;
        r.m[1][1] = s.y;
        r.m[2][2] = s.z;
        return r;
    }
    // Scale first, then rotation, then translation, like a transform.
    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
        Matrix4x4 r;
        const Vector3 axes[3] = {rotation * Vector3::right(), rotation * Vector3::up(),
                                 rotation * Vector3::forward()};
        const float s[3] = {scale.x, scale.y, scale.z};
        for (int c = 0; c < 3; ++c) {
            r.m[0][c] = axes[c].x * s[c];
            r.m[1][c] = axes[c].y * s[c];
            r.m[2][c] = axes[c].z * s[c];
        }
        r.m[0][3] = position.x;
        r.m[1][3] = position.y;
        r.m[2][3] = position.z;
        return r;
    }

    Matrix4x4 operator*(const Matrix4x4& o) const {
        Matrix4x4 r;
        for (int i = 0; i < 4; ++i)
            for (int j = 0; j < 4; ++j) {
                float sum = 0;
                for (int k = 0; k < 4; ++k) sum += m[i][k] * o.m[k][j];
                r.m[i][j] = sum;
            }
        return r;
    }
    // Affine transform of a point (the bottom row is taken as 0 0 0 1).
    Vector3 MultiplyPoint3x4(Vector3 p) const {
        return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
                m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
                m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
    }
    Vector3 MultiplyVector(Vector3 v) const {
        return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
                m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
                m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
    }
    Vector3 GetPosition() const { return {m[0][3], m[1][3], m[2][3]}; }
};

}  // namespace engine
