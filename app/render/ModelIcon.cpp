#include "app/render/ModelIcon.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/math/Matrix4x4.h"
#include "platform/math/Quaternion.h"

namespace app {

using engine::Matrix4x4;
using engine::Quaternion;
using engine::Vector3;

bool FrameModelIcon(const SpriteRecipe& recipe, ModelIconView& out) {
    out.instances.clear();
    if (recipe.model.empty()) return false;
    std::vector<Matrix4x4> frames;
    std::vector<Matrix4x4> worlds;
    frames.reserve(recipe.model.size());
    for (const ModelMesh& m : recipe.model) {
        Matrix4x4 frame = Matrix4x4::TRS(m.position, Quaternion::Euler(m.rotation), {1, 1, 1});
        if (m.parent >= 0) frame = frames[static_cast<size_t>(m.parent)] * frame;
        frames.push_back(frame);
        worlds.push_back(frame * Matrix4x4::Scale(m.size));
    }

    // The camera stands in front of the model (+Z) and looks back at it.
    const Quaternion turn = Quaternion::Euler(recipe.viewPitch, 180.0f + recipe.viewYaw, 0);
    const Vector3 right = turn * Vector3{1, 0, 0};
    const Vector3 up = turn * Vector3{0, 1, 0};
    const Vector3 forward = turn * Vector3{0, 0, 1};

    // The bounds of every mesh's unit box in camera axes.
    constexpr float kBig = std::numeric_limits<float>::max();
    Vector3 lo{kBig, kBig, kBig}, hi{-kBig, -kBig, -kBig};
    for (const Matrix4x4& w : worlds)
        for (int corner = 0; corner < 8; ++corner) {
            const Vector3 p =
                w.MultiplyPoint3x4({(corner & 1) ? 0.5f : -0.5f, (corner & 2) ? 0.5f : -0.5f,
                                    (corner & 4) ? 0.5f : -0.5f});
            const Vector3 c{Vector3::Dot(p, right), Vector3::Dot(p, up), Vector3::Dot(p, forward)};
            lo = {std::min(lo.x, c.x), std::min(lo.y, c.y), std::min(lo.z, c.z)};
            hi = {std::max(hi.x, c.x), std::max(hi.y, c.y), std::max(hi.z, c.z)};
        }
    // Boxes round rounded shapes are loose, so the margin is small.
    const float half = std::max({hi.x - lo.x, hi.y - lo.y, 1e-3f}) * 0.5f * 1.02f;
    const float depth = std::max(hi.z - lo.z, 1e-3f) * 0.5f + 0.01f;
    const Vector3 mid{(lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f, (lo.z + hi.z) * 0.5f};
    // Camera space: x right, y up, z forward; the orthographic box maps onto clip space.
    out.viewProjection = {right.x / half, up.x / half,   forward.x / depth, 0,
                          right.y / half, up.y / half,   forward.y / depth, 0,
                          right.z / half, up.z / half,   forward.z / depth, 0,
                          -mid.x / half,  -mid.y / half, -mid.z / depth,    1};
    out.cameraPosition = right * mid.x + up * mid.y + forward * (lo.z - 10.0f);
    // Lit from above, a little from the viewer's side and the left.
    const Vector3 light = up * 0.8f - forward * 0.5f - right * 0.3f;
    out.lightDirection = light / light.magnitude();

    out.instances.reserve(worlds.size() * SceneBatch::kInstanceFloats);
    for (size_t i = 0; i < worlds.size(); ++i) {
        for (int c = 0; c < 4; ++c)
            for (int r = 0; r < 4; ++r) out.instances.push_back(worlds[i].m[r][c]);
        const engine::Color& col = recipe.model[i].color;
        out.instances.insert(out.instances.end(), {col.r, col.g, col.b, col.a});
    }
    return true;
}

}  // namespace app
