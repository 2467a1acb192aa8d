#pragma once
// What a renderer draws this frame, as plain data. Two sources: meshes drawn explicitly with
// Graphics::DrawMesh or DrawMeshInstanced during the frame (kept until the next frame starts),
// and every enabled
// MeshRenderer with a MeshFilter on an active object of a live scene, gathered when the list is
// read. A renderer reads FrameDrawRequests() after each Tick.
#include <memory>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Matrix4x4.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"

namespace engine {

struct MeshDrawRequest {
    PrimitiveType primitive = PrimitiveType::Box;
    Matrix4x4 world;  // places a unit primitive (its size already folded in)
    Color color = Color::white();
    std::shared_ptr<const Material> material;  // may be null: the renderer's default
    int layer = 0;
};

// One mesh drawn at many placements in one batch.
struct MeshInstancedDrawRequest {
    PrimitiveType primitive = PrimitiveType::Quad;
    int submeshIndex = 0;  // our primitives have one sub-mesh
    std::shared_ptr<const Material> material;
    std::vector<Matrix4x4> matrices;
    Color color = Color::white();
    int layer = 0;
};

struct Graphics {
    // Draws `primitive` at `world` for this frame only.
    static void DrawMesh(PrimitiveType primitive, const Matrix4x4& world,
                         std::shared_ptr<const Material> material, Color color = Color::white(),
                         int layer = 0);
    // DrawMesh at each of `worlds` in turn, with one look-up of this frame's list.
    static void DrawMeshes(PrimitiveType primitive, const std::vector<Matrix4x4>& worlds,
                           const std::shared_ptr<const Material>& material,
                           Color color = Color::white(), int layer = 0);
    // Draws `primitive` at every one of `matrices` for this frame only, as one batch.
    static void DrawMeshInstanced(PrimitiveType primitive, int submeshIndex,
                                  std::shared_ptr<const Material> material,
                                  std::vector<Matrix4x4> matrices, Color color = Color::white(),
                                  int layer = 0);
    // The explicit draws of this frame, then the mesh renderers in scene search order.
    static std::vector<MeshDrawRequest> FrameDrawRequests();
    // The instanced batches of this frame, in the order drawn.
    static const std::vector<MeshInstancedDrawRequest>& FrameInstancedDrawRequests();

    // Whether anything draws this engine's frames (on unless switched off). A headless session
    // started while no renderer is up switches it off: the explicit draws above are then
    // dropped as they are made, and purely visual work (cloud banks, wind values, particles)
    // skips itself.
    static void SetFramesDrawn(bool drawn);
    static bool FramesDrawn();
    // Renderers count themselves in while they live, so a headless session started under one
    // (the draw tests) keeps its frames drawn.
    static void CountRenderer(int change);
    static bool AnyRenderer();
};

}  // namespace engine
