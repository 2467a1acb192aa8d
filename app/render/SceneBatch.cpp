/*
 * Turns the engine's state for one frame into flat float arrays and draw groups that a GL renderer
 * can upload directly. Gather starts from the main camera, builds the column-major view and
 * projection, then sorts the frame's draw requests so that neighbours sharing a primitive,
 * material and pass collapse into one group. Instanced requests are appended after them, followed
 * by contact shadow quads and camera-facing particle quads. The results stay in the batch's
 * members until the next Gather clears them. ShadeModeOf supplies both the look of a group and
 * part of the decision whether it is transparent, and Multiply and Inverse work on the same
 * column-major layout.
 */
#include "app/render/SceneBatch.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/ParticleSystem.h"

namespace app {
namespace {

using engine::Vector3;

constexpr float kDegToRad = 3.14159265358979f / 180.0f;
// Low power keeps the shadows that ground a body or a prop, dropping those of its small pieces.
constexpr float kReducedShadowRadius = 0.25f;

// The engine matrix is indexed [row][column], so the translation in m[0][3] lands at index 12,
// where GL expects it.
Mat4 ToColumnMajor(const engine::Matrix4x4& m) {
    Mat4 out{};
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r) out[c * 4 + r] = m.m[r][c];
    return out;
}

// Only `s` is lowered, so `word` must already be lower case. The lambda takes unsigned char
// because std::tolower is undefined for negative values.
bool Contains(const std::string& s, const char* word) {
    std::string lower(s);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    return lower.find(word) != std::string::npos;
}

// World-space half extents of a unit primitive placed by `m` (an upright box around it).
Vector3 HalfExtents(const engine::Matrix4x4& m) {
    // Each axis sums the absolute row entries, which covers any rotation; the translation column
    // is left out. A 2 x 2 footprint turned 45 degrees about Y gives 0.5 * (1.414 + 1.414) = 1.414
    // along X.
    return {0.5f * (std::fabs(m.m[0][0]) + std::fabs(m.m[0][1]) + std::fabs(m.m[0][2])),
            0.5f * (std::fabs(m.m[1][0]) + std::fabs(m.m[1][1]) + std::fabs(m.m[1][2])),
            0.5f * (std::fabs(m.m[2][0]) + std::fabs(m.m[2][1]) + std::fabs(m.m[2][2]))};
}

struct Ground {
    float xMin, xMax, zMin, zMax, top;
};

// Appends six vertices of 5 + extraCount floats each, repeating `extra` on every vertex. The
// corners must run round the outline, because both triangles share the diagonal from corner 0 to
// corner 2.
void PushQuad(std::vector<float>& out, const Vector3 corners[4], const float* extra,
              int extraCount) {
    static constexpr int kOrder[6] = {0, 1, 2, 0, 2, 3};
    static constexpr float kUv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i : kOrder) {
        out.insert(out.end(), {corners[i].x, corners[i].y, corners[i].z, kUv[i][0], kUv[i][1]});
        out.insert(out.end(), extra, extra + extraCount);
    }
}

}  // namespace

// The product applies `b` first and `a` second, so projection comes before view in the call.
Mat4 Multiply(const Mat4& a, const Mat4& b) {
    Mat4 r{};
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float s = 0;
            for (int k = 0; k < 4; ++k) s += a[k * 4 + row] * b[c * 4 + k];
            r[c * 4 + row] = s;
        }
    return r;
}

Mat4 Inverse(const Mat4& m) {
    // Cofactor expansion; the matrices here are camera transforms, never singular.
    Mat4 inv{};
    inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] +
             m[9] * m[7] * m[14] + m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
    inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] -
             m[8] * m[7] * m[14] - m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
    inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] +
             m[8] * m[7] * m[13] + m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
    inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] -
              m[8] * m[6] * m[13] - m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
    inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] -
             m[9] * m[3] * m[14] - m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
    inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] +
             m[8] * m[3] * m[14] + m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
    inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] -
             m[8] * m[3] * m[13] - m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
    inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] +
              m[8] * m[2] * m[13] + m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
    inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] + m[5] * m[3] * m[14] +
             m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
    inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] -
             m[4] * m[3] * m[14] - m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
    inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] +
              m[4] * m[3] * m[13] + m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
    inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] -
              m[4] * m[2] * m[13] - m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
    inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] -
             m[5] * m[3] * m[10] - m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
    inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] + m[4] * m[3] * m[10] +
             m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
    inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] - m[4] * m[3] * m[9] -
              m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
    inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] + m[4] * m[2] * m[9] +
              m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
    // The unscaled cofactors already in inv[0], inv[4], inv[8] and inv[12] belong to the first
    // column of `m`, so four products give the determinant.
    const float det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
    // A determinant this close to zero yields an all-zero matrix instead of infinities.
    const float k = std::fabs(det) > 1e-20f ? 1.0f / det : 0.0f;
    for (float& v : inv) v *= k;
    return inv;
}

// The first match wins, so the order of the tests matters: a shader named "Unlit/Cloud" is Cloud,
// and "Unlit/Leaf" is Unlit rather than Foliage. No material, or no known word, means Lit.
ShadeMode ShadeModeOf(const engine::Material* material) {
    if (!material) return ShadeMode::Lit;
    const std::string& s = material->shader;
    if (Contains(s, "cloud")) return ShadeMode::Cloud;
    if (Contains(s, "unlit")) return ShadeMode::Unlit;
    for (const char* w : {"grass", "leaf", "leaves", "tree", "foliage", "vegetation", "wind"})
        if (Contains(s, w)) return ShadeMode::Foliage;
    return ShadeMode::Lit;
}

void SceneBatch::Gather(float aspect) {
    instances.clear();
    groups.clear();
    shadowVertices.clear();
    particleVertices.clear();
    materials.clear();

    const engine::Camera* camera = engine::Camera::main();
    // Without a camera the output lists stay empty, but the matrices and camera vectors keep their
    // earlier values, so hasCamera has to be checked before they are used.
    hasCamera = camera != nullptr;
    if (!camera) return;
    background = camera->backgroundColor;
    const engine::Transform& ct = camera->transform();
    cameraPosition = ct.position();
    cameraRight = ct.right();
    cameraUp = ct.up();
    const Vector3 fwd = ct.forward();
    cameraForward = fwd;
    // These half sizes describe the view at distance 1 and need an angle even when the camera is
    // orthographic, hence the substitute of 60 degrees: tan(30) gives a halfHeight of 0.577. The
    // projection below does not use them.
    const float fov = camera->orthographic ? 60.0f : camera->fieldOfView;
    halfHeight = std::tan(fov * 0.5f * kDegToRad);
    halfWidth = halfHeight * aspect;
    // Camera space: x right, y up, z forward (left-handed), which GL's clip space also is.
    view = {cameraRight.x,
            cameraUp.x,
            fwd.x,
            0,
            cameraRight.y,
            cameraUp.y,
            fwd.y,
            0,
            cameraRight.z,
            cameraUp.z,
            fwd.z,
            0,
            -Vector3::Dot(cameraRight, cameraPosition),
            -Vector3::Dot(cameraUp, cameraPosition),
            -Vector3::Dot(fwd, cameraPosition),
            1};
    const float n = camera->nearClipPlane, f = camera->farClipPlane;
    projection = {};
    // Depth maps linearly from near to -1 and far to 1, with w left at 1. With n = 1 and f = 3 the
    // terms are 1 and -2, so z = 1 gives -1 and z = 3 gives 1.
    if (camera->orthographic) {
        const float h = camera->orthographicSize;
        projection[0] = 1 / (h * aspect);
        projection[5] = 1 / h;
        projection[10] = 2 / (f - n);
        projection[14] = -(f + n) / (f - n);
        projection[15] = 1;
    } else {
        const float t = 1 / std::tan(camera->fieldOfView * 0.5f * kDegToRad);
        projection[0] = t / aspect;
        projection[5] = t;
        projection[10] = (f + n) / (f - n);
        // Puts the view depth into w. It is +1, not the usual GL -1, because forward is +Z here.
        // With n = 1 and f = 3 the depth terms are 2 and -3: z = 1 gives -1 / 1 = -1, and z = 3
        // gives 3 / 3 = 1.
        projection[11] = 1;
        projection[14] = -2 * f * n / (f - n);
    }
    viewProjection = Multiply(projection, view);

    requests_ = engine::Graphics::FrameDrawRequests();
    const size_t count = requests_.size();

    // Large flat pieces are ground that catches the shadows of everything else.
    std::vector<Ground> grounds;
    std::vector<char> isGround(count, 0);
    for (size_t i = 0; i < count; ++i) {
        const auto& r = requests_[i];
        const Vector3 e = HalfExtents(r.world), c = r.world.GetPosition();
        // The limits are half extents, so ground is over 6 units long both ways and thinner than a
        // quarter of its shorter side. A 10 x 1 x 8 slab passes with 0.5 < 1, while an 8 x 8 x 8
        // block fails. A sphere is left out because it meets the top of its box at a single point.
        if (e.x > 3 && e.z > 3 && e.y < 0.25f * std::min(e.x, e.z) &&
            r.primitive != engine::PrimitiveType::Sphere) {
            grounds.push_back({c.x - e.x, c.x + e.x, c.z - e.z, c.z + e.z, c.y + e.y});
            isGround[i] = 1;
        }
    }

    order_.resize(count);
    std::vector<char> transparent(count, 0);
    std::vector<float> depth(count, 0);
    for (size_t i = 0; i < count; ++i) {
        const auto& r = requests_[i];
        order_[i] = static_cast<int>(i);
        const ShadeMode mode = ShadeModeOf(r.material.get());
        const float alpha = r.color.a * (r.material ? r.material->color().a : 1.0f);
        // Request and material alpha multiply, so either can make an object transparent; clouds
        // are transparent at any alpha.
        transparent[i] = mode == ShadeMode::Cloud || alpha < 0.999f;
        depth[i] = Vector3::Dot(r.world.GetPosition() - cameraPosition, fwd);
    }
    // Opaque objects come first, ordered by material and primitive so that equal ones become
    // neighbours and share a group. The pointer order itself means nothing. Transparent ones go
    // from far to near, since blending depends on what is already drawn behind them.
    std::sort(order_.begin(), order_.end(), [&](int a, int b) {
        if (transparent[a] != transparent[b]) return transparent[a] < transparent[b];
        if (transparent[a]) return depth[a] > depth[b];
        const auto* ma = requests_[a].material.get();
        const auto* mb = requests_[b].material.get();
        if (ma != mb) return ma < mb;
        return requests_[a].primitive < requests_[b].primitive;
    });

    instances.reserve(count * kInstanceFloats);
    for (int idx : order_) {
        const auto& r = requests_[idx];
        const bool tr = transparent[idx];
        const engine::Material* mat = r.material.get();
        // Only neighbours merge, so the transparent depth order is preserved: box, sphere, box of
        // one material stays three groups.
        if (groups.empty() || groups.back().primitive != r.primitive ||
            groups.back().material != mat || groups.back().transparent != tr) {
            // The start is counted in instances, not floats, which holds as long as the 16 matrix
            // and 4 colour floats pushed per object add up to kInstanceFloats.
            groups.push_back({r.primitive, mat, ShadeModeOf(mat), tr,
                              static_cast<int>(instances.size() / kInstanceFloats), 0});
            // The group stores a raw pointer; this copy of the smart pointer is kept beside it for
            // as long as the groups last.
            if (r.material) materials.push_back(r.material);
        }
        const Mat4 m = ToColumnMajor(r.world);
        instances.insert(instances.end(), m.begin(), m.end());
        instances.insert(instances.end(), {r.color.r, r.color.g, r.color.b, r.color.a});
        ++groups.back().instanceCount;
    }
    // Instanced batches stay one group each, drawn after the single meshes of their pass.
    for (const engine::MeshInstancedDrawRequest& r :
         engine::Graphics::FrameInstancedDrawRequests()) {
        if (r.matrices.empty()) continue;
        const ShadeMode mode = ShadeModeOf(r.material.get());
        const float alpha = r.color.a * (r.material ? r.material->color().a : 1.0f);
        // An opaque batch can follow transparent groups in the list, so the pass must be read from
        // each group's flag and not from its position. Instanced batches are not depth sorted, and
        // they neither catch nor cast contact shadows.
        groups.push_back({r.primitive, r.material.get(), mode,
                          mode == ShadeMode::Cloud || alpha < 0.999f,
                          static_cast<int>(instances.size() / kInstanceFloats),
                          static_cast<int>(r.matrices.size())});
        if (r.material) materials.push_back(r.material);
        for (const engine::Matrix4x4& world : r.matrices) {
            const Mat4 m = ToColumnMajor(world);
            instances.insert(instances.end(), m.begin(), m.end());
            instances.insert(instances.end(), {r.color.r, r.color.g, r.color.b, r.color.a});
        }
    }

    // Contact shadows: a soft dark disc on the highest ground under each object.
    for (size_t i = 0; i < count; ++i) {
        const auto& r = requests_[i];
        if (isGround[i] || transparent[i] || r.primitive == engine::PrimitiveType::Quad) continue;
        const Vector3 e = HalfExtents(r.world), c = r.world.GetPosition();
        const float radius = std::max(e.x, e.z);
        if (radius > 3 || radius < (reduced ? kReducedShadowRadius : 0.02f)) continue;
        const float bottom = c.y - e.y;
        const Ground* best = nullptr;
        // The object's centre must lie over the ground. The 0.1 tolerance still accepts an object
        // sunk slightly into it, and the clamp of `height` to zero below handles that case.
        for (const Ground& g : grounds)
            if (c.x >= g.xMin && c.x <= g.xMax && c.z >= g.zMin && c.z <= g.zMax &&
                g.top <= bottom + 0.1f && (!best || g.top > best->top))
                best = &g;
        if (!best) continue;
        const float height = std::max(0.0f, bottom - best->top);
        // The shadow fades with height, and larger objects keep theirs for longer. At radius 0.5
        // the range is 3.5: alpha is 0.5 on the ground, 0.25 at height 1.75 and gone at 3.5.
        const float alpha = 0.5f * std::clamp(1 - height / (2.5f + 2 * radius), 0.0f, 1.0f);
        if (alpha <= 0.01f) continue;
        // The disc also widens with height: a half extent of 0.5 gives 0.75 on the ground and 0.85
        // one unit up.
        const float rx = e.x * (1.5f + 0.2f * height), rz = e.z * (1.5f + 0.2f * height);
        // Lifted slightly so that the disc does not fight with the ground surface for the same
        // depth.
        const float y = best->top + 0.01f;
        const Vector3 corners[4] = {{c.x - rx, y, c.z - rz},
                                    {c.x + rx, y, c.z - rz},
                                    {c.x + rx, y, c.z + rz},
                                    {c.x - rx, y, c.z + rz}};
        PushQuad(shadowVertices, corners, &alpha, 1);
    }

    // Particles face the camera.
    for (const engine::ParticleSystem* ps :
         engine::GameObject::FindObjectsOfType<engine::ParticleSystem>()) {
        int index = 0;
        for (const engine::Particle& p : ps->particles()) {
            // Drops every second particle, counted separately per system, so five particles leave
            // three and a lone one still shows.
            if (reduced && index++ % 2) continue;
            const float h = 0.5f * p.size;
            const Vector3 rx = cameraRight * h, uy = cameraUp * h;
            const Vector3 corners[4] = {p.position - rx - uy, p.position + rx - uy,
                                        p.position + rx + uy, p.position - rx + uy};
            const float colour[4] = {p.color.r, p.color.g, p.color.b, p.color.a};
            PushQuad(particleVertices, corners, colour, 4);
        }
    }
}

}  // namespace app
