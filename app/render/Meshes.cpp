#include "app/render/Meshes.h"

#include <cmath>
#include <numbers>

namespace app {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kSegments = 28;  // around the Y axis
constexpr int kRings = 16;     // pole to pole

struct Builder {
    MeshData mesh;
    uint16_t Add(float px, float py, float pz, float nx, float ny, float nz, float cap = 0) {
        mesh.vertices.push_back({{px, py, pz}, {nx, ny, nz}, cap});
        return static_cast<uint16_t>(mesh.vertices.size() - 1);
    }
    void Tri(uint16_t a, uint16_t b, uint16_t c) {
        mesh.indices.insert(mesh.indices.end(), {a, b, c});
    }
    void Quad(uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
        Tri(a, b, c);
        Tri(a, c, d);
    }
    // A grid of rings: ring r has kSegments + 1 vertices (the seam is duplicated).
    void StitchRings(uint16_t first, int rings) {
        for (int r = 0; r + 1 < rings; ++r)
            for (int s = 0; s < kSegments; ++s) {
                const auto a = static_cast<uint16_t>(first + r * (kSegments + 1) + s);
                const auto b = static_cast<uint16_t>(a + kSegments + 1);
                Quad(a, b, static_cast<uint16_t>(b + 1), static_cast<uint16_t>(a + 1));
            }
    }
    // A flat disc at height y facing up (+1) or down (-1).
    void Disc(float y, float facing) {
        const uint16_t centre = Add(0, y, 0, 0, facing, 0);
        for (int s = 0; s <= kSegments; ++s) {
            const float a = 2 * kPi * static_cast<float>(s) / kSegments;
            Add(0.5f * std::cos(a), y, 0.5f * std::sin(a), 0, facing, 0);
        }
        // Counter-clockwise seen from the side it faces, as everything here.
        for (int s = 0; s < kSegments; ++s) {
            const auto p0 = static_cast<uint16_t>(centre + 1 + s),
                       p1 = static_cast<uint16_t>(p0 + 1);
            if (facing > 0)
                Tri(centre, p0, p1);
            else
                Tri(centre, p1, p0);
        }
    }
};

MeshData Box() {
    Builder b;
    // Each face: normal axis n, and two in-plane axes u, v.
    const float faces[6][9] = {{1, 0, 0, 0, 0, 1, 0, 1, 0},  {-1, 0, 0, 0, 0, -1, 0, 1, 0},
                               {0, 1, 0, 1, 0, 0, 0, 0, 1},  {0, -1, 0, 1, 0, 0, 0, 0, -1},
                               {0, 0, 1, -1, 0, 0, 0, 1, 0}, {0, 0, -1, 1, 0, 0, 0, 1, 0}};
    for (const auto& f : faces) {
        uint16_t idx[4];
        const float corners[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (int c = 0; c < 4; ++c) {
            const float u = corners[c][0] * 0.5f, v = corners[c][1] * 0.5f;
            idx[c] = b.Add(f[0] * 0.5f + f[3] * u + f[6] * v, f[1] * 0.5f + f[4] * u + f[7] * v,
                           f[2] * 0.5f + f[5] * u + f[8] * v, f[0], f[1], f[2]);
        }
        b.Quad(idx[0], idx[1], idx[2], idx[3]);
    }
    return b.mesh;
}

// A sphere of diameter 1; with `capsule` the equator is doubled and each half marks its side.
MeshData Sphere(bool capsule) {
    Builder b;
    const int half = kRings / 2;
    int rings = 0;
    for (int r = 0; r <= kRings; ++r) {
        const int copies = (capsule && r == half) ? 2 : 1;
        for (int c = 0; c < copies; ++c) {
            const float phi = kPi * static_cast<float>(r) / kRings;  // 0 at the top pole
            const float y = std::cos(phi), radius = std::sin(phi);
            float cap = 0;
            if (capsule) cap = (r < half || (r == half && c == 0)) ? 1.0f : -1.0f;
            for (int s = 0; s <= kSegments; ++s) {
                const float a = 2 * kPi * static_cast<float>(s) / kSegments;
                const float nx = radius * std::cos(a), nz = radius * std::sin(a);
                b.Add(0.5f * nx, 0.5f * y, 0.5f * nz, nx, y, nz, cap);
            }
            ++rings;
        }
    }
    b.StitchRings(0, rings);
    return b.mesh;
}

MeshData Cylinder() {
    Builder b;
    for (int r = 0; r < 2; ++r) {
        const float y = r == 0 ? 0.5f : -0.5f;
        for (int s = 0; s <= kSegments; ++s) {
            const float a = 2 * kPi * static_cast<float>(s) / kSegments;
            b.Add(0.5f * std::cos(a), y, 0.5f * std::sin(a), std::cos(a), 0, std::sin(a));
        }
    }
    b.StitchRings(0, 2);
    b.Disc(0.5f, 1);
    b.Disc(-0.5f, -1);
    return b.mesh;
}

MeshData Cone() {
    Builder b;
    // Side normals lean up by the slope: radius 0.5 over height 1.
    const float ny = 0.5f / std::sqrt(1.25f), nr = 1.0f / std::sqrt(1.25f);
    for (int s = 0; s < kSegments; ++s) {
        const float a0 = 2 * kPi * static_cast<float>(s) / kSegments;
        const float a1 = 2 * kPi * static_cast<float>(s + 1) / kSegments;
        const float am = 0.5f * (a0 + a1);
        const uint16_t tip = b.Add(0, 0.5f, 0, nr * std::cos(am), ny, nr * std::sin(am));
        const uint16_t p0 = b.Add(0.5f * std::cos(a0), -0.5f, 0.5f * std::sin(a0),
                                  nr * std::cos(a0), ny, nr * std::sin(a0));
        const uint16_t p1 = b.Add(0.5f * std::cos(a1), -0.5f, 0.5f * std::sin(a1),
                                  nr * std::cos(a1), ny, nr * std::sin(a1));
        b.Tri(tip, p0, p1);
    }
    b.Disc(-0.5f, -1);
    return b.mesh;
}

MeshData Quad() {
    Builder b;
    const uint16_t a = b.Add(-0.5f, -0.5f, 0, 0, 0, -1), c = b.Add(0.5f, -0.5f, 0, 0, 0, -1);
    const uint16_t d = b.Add(0.5f, 0.5f, 0, 0, 0, -1), e = b.Add(-0.5f, 0.5f, 0, 0, 0, -1);
    b.Quad(a, c, d, e);
    return b.mesh;
}

}  // namespace

MeshData BuildPrimitive(engine::PrimitiveType type) {
    switch (type) {
        case engine::PrimitiveType::Box:
            return Box();
        case engine::PrimitiveType::Sphere:
            return Sphere(false);
        case engine::PrimitiveType::Capsule:
            return Sphere(true);
        case engine::PrimitiveType::Cylinder:
            return Cylinder();
        case engine::PrimitiveType::Cone:
            return Cone();
        case engine::PrimitiveType::Quad:
            return Quad();
    }
    return Box();
}

}  // namespace app
