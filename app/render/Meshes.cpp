#include "app/render/Meshes.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace app {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kSegments = 20;  // around the Y axis
constexpr int kRings = 12;     // pole to pole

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

// A surface of revolution about Y through profile points (radius, height) from the top pole to
// the bottom pole; normals follow the profile's slope.
MeshData Lathe(const std::vector<std::pair<float, float>>& profile) {
    Builder b;
    const int rings = static_cast<int>(profile.size());
    for (int r = 0; r < rings; ++r) {
        const auto& prev = profile[static_cast<size_t>(std::max(r - 1, 0))];
        const auto& next = profile[static_cast<size_t>(std::min(r + 1, rings - 1))];
        float nr = -(next.second - prev.second), ny = next.first - prev.first;
        const float len = std::max(std::hypot(nr, ny), 1e-6f);
        nr /= len;
        ny /= len;
        for (int s = 0; s <= kSegments; ++s) {
            const float a = 2 * kPi * static_cast<float>(s) / kSegments;
            const float c = std::cos(a), sn = std::sin(a);
            b.Add(profile[static_cast<size_t>(r)].first * c, profile[static_cast<size_t>(r)].second,
                  profile[static_cast<size_t>(r)].first * sn, nr * c, ny, nr * sn);
        }
    }
    b.StitchRings(0, rings);
    return b.mesh;
}

// Diameter 1 at the bottom, half that at the top, with rounded ends sized for a piece about
// three times as long as it is wide (a limb segment, a tail, a neck).
MeshData Taper() {
    std::vector<std::pair<float, float>> profile;
    const int cap = 5;
    const float top = 0.25f, bottom = 0.5f, topCap = 0.08f, bottomCap = 0.15f;
    for (int i = 0; i <= cap; ++i) {
        const float t = 0.5f * kPi * static_cast<float>(i) / cap;  // from the pole to the side
        profile.push_back({top * std::sin(t), 0.5f - topCap + topCap * std::cos(t)});
    }
    for (int i = cap; i >= 0; --i) {
        const float t = 0.5f * kPi * static_cast<float>(i) / cap;
        profile.push_back({bottom * std::sin(t), -0.5f + bottomCap - bottomCap * std::cos(t)});
    }
    return Lathe(profile);
}

// A box of edge 1 whose edges and corners are rounded with a radius of 0.18.
MeshData RoundBox() {
    Builder b;
    constexpr float r = 0.18f, c = 0.5f - r;
    const float grid[] = {-0.5f, -0.5f + 0.35f * r, -0.5f + 0.7f * r, -c,  0,
                          c,     c + 0.3f * r,      c + 0.65f * r,    0.5f};
    constexpr int n = 9;
    const float faces[6][9] = {{1, 0, 0, 0, 0, 1, 0, 1, 0},  {-1, 0, 0, 0, 0, -1, 0, 1, 0},
                               {0, 1, 0, 1, 0, 0, 0, 0, 1},  {0, -1, 0, 1, 0, 0, 0, 0, -1},
                               {0, 0, 1, -1, 0, 0, 0, 1, 0}, {0, 0, -1, 1, 0, 0, 0, 1, 0}};
    for (const auto& f : faces) {
        const auto first = static_cast<uint16_t>(b.mesh.vertices.size());
        for (int j = 0; j < n; ++j)
            for (int i = 0; i < n; ++i) {
                float p[3], q[3];
                for (int k = 0; k < 3; ++k) {
                    p[k] = f[k] * 0.5f + f[3 + k] * grid[i] + f[6 + k] * grid[j];
                    q[k] = std::clamp(p[k], -c, c);
                }
                const float dx = p[0] - q[0], dy = p[1] - q[1], dz = p[2] - q[2];
                const float len = std::sqrt(dx * dx + dy * dy + dz * dz);
                b.Add(q[0] + r * dx / len, q[1] + r * dy / len, q[2] + r * dz / len, dx / len,
                      dy / len, dz / len);
            }
        for (int j = 0; j + 1 < n; ++j)
            for (int i = 0; i + 1 < n; ++i) {
                const auto a = static_cast<uint16_t>(first + j * n + i);
                b.Quad(a, static_cast<uint16_t>(a + 1), static_cast<uint16_t>(a + n + 1),
                       static_cast<uint16_t>(a + n));
            }
    }
    return b.mesh;
}

// A flat wing in the XZ plane facing +Y: the root along -X, a rounded leading edge towards +Z
// and a trailing edge scalloped between three finger tips. Drawn from both sides.
MeshData Membrane() {
    Builder b;
    const float tips[][2] = {
        {-0.5f, 0.25f}, {0.5f, 0.5f}, {0.38f, -0.15f}, {0.02f, -0.5f}, {-0.5f, -0.35f}};
    std::vector<std::pair<float, float>> outline;
    // Leading edge: a bulge from the root up to the outer tip.
    for (int i = 0; i < 6; ++i) {
        const float t = static_cast<float>(i) / 6;
        outline.push_back({-0.5f + t, 0.25f + 0.25f * t + 0.12f * std::sin(kPi * t)});
    }
    // Trailing edge: each span between tips bows in towards the root's front.
    for (int k = 1; k < 4; ++k)
        for (int i = 0; i < 4; ++i) {
            const float t = static_cast<float>(i) / 4;
            const float x = tips[k][0] + (tips[k + 1][0] - tips[k][0]) * t;
            const float z = tips[k][1] + (tips[k + 1][1] - tips[k][1]) * t;
            const float bow = 0.12f * std::sin(kPi * t);
            outline.push_back({x - bow, z + bow});
        }
    outline.push_back({tips[4][0], tips[4][1]});
    const uint16_t centre = b.Add(-0.25f, 0, 0.05f, 0, 1, 0);
    for (const auto& [x, z] : outline) b.Add(x, 0, z, 0, 1, 0);
    const auto count = static_cast<uint16_t>(outline.size());
    // Counter-clockwise seen from above; the closing edge runs along the root.
    for (uint16_t i = 0; i < count; ++i) {
        const auto p0 = static_cast<uint16_t>(centre + 1 + i);
        const auto p1 = static_cast<uint16_t>(centre + 1 + (i + 1) % count);
        b.Tri(centre, p1, p0);
    }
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
        case engine::PrimitiveType::Taper:
            return Taper();
        case engine::PrimitiveType::RoundBox:
            return RoundBox();
        case engine::PrimitiveType::Membrane:
            return Membrane();
    }
    return Box();
}

}  // namespace app
