#pragma once
// The 3D part of a frame as flat arrays, gathered from the engine on the CPU: the live camera's
// matrices, mesh instances grouped by primitive and material (one instanced draw each), the
// contact shadows under objects standing over a ground, and particle billboards. The GL side
// only uploads and draws what this holds.
#include <array>
#include <memory>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/render/Graphics.h"

namespace app {

// Column-major, as GL takes it.
using Mat4 = std::array<float, 16>;
Mat4 Multiply(const Mat4& a, const Mat4& b);
Mat4 Inverse(const Mat4& m);

enum class ShadeMode { Lit = 0, Unlit = 1, Foliage = 2, Cloud = 3 };
// From a material's shader name: "Unlit…", "…Cloud…", grass, leaves, trees and vegetation sway.
ShadeMode ShadeModeOf(const engine::Material* material);

struct MeshGroup {
    engine::PrimitiveType primitive;
    const engine::Material* material;  // null: the default look
    ShadeMode mode;
    bool transparent;
    int firstInstance, instanceCount;
};

struct SceneBatch {
    static constexpr int kInstanceFloats = 20;  // model matrix, colour

    bool hasCamera = false;
    Mat4 view{}, projection{}, viewProjection{};
    engine::Vector3 cameraPosition, cameraRight, cameraUp, cameraForward;
    // Half the view's extent at one metre of depth; an orthographic camera's sky uses a
    // 60-degree view so it still shows a gradient.
    float halfWidth = 1, halfHeight = 1;
    engine::Color background{0.45f, 0.7f, 1, 1};
    // Low power: shadows only under the larger objects, every other particle.
    bool reduced = false;

    std::vector<float> instances;         // kInstanceFloats per mesh instance
    std::vector<MeshGroup> groups;        // opaque first, then transparent from far to near
    std::vector<float> shadowVertices;    // x y z, u v, alpha: two triangles per shadow
    std::vector<float> particleVertices;  // x y z, u v, r g b a: two triangles per particle
    // Keeps the frame's materials alive while the batch refers to them.
    std::vector<std::shared_ptr<const engine::Material>> materials;

    // Fills the batch from the current engine for a view of this aspect (width / height).
    void Gather(float aspect);

  private:
    std::vector<engine::MeshDrawRequest> requests_;
    std::vector<int> order_;
};

}  // namespace app
