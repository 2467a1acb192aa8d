/*
 * Collects what is to be drawn in a frame. Explicit draws are queued in a list held as a service
 * of the current engine, which empties it when the next Input phase arrives. Reading the plain
 * requests copies that queue and adds the mesh renderers found at that moment, while instanced
 * batches stay in a queue of their own. A flag in the same service decides whether explicit draws
 * are queued.
 */
#include "platform/render/Graphics.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"

namespace engine {
namespace {

// Holds the explicit draws of one frame; they are dropped as the next frame starts.
class DrawList final : public EngineService {
  public:
    std::vector<MeshDrawRequest> immediate;
    std::vector<MeshInstancedDrawRequest> instanced;
    // Checked as each draw is made, so switching it off leaves requests already queued in place
    // until the next Input phase.
    bool drawn = true;
    void OnPhase(FramePhase phase, float) override {
        if (phase != FramePhase::Input || (immediate.empty() && instanced.empty())) return;
        immediate.clear();
        instanced.clear();
    }
};

}  // namespace

void Graphics::DrawMesh(PrimitiveType primitive, const Matrix4x4& world,
                        std::shared_ptr<const Material> material, Color color, int layer) {
    DrawList& list = Engine::Current().Service<DrawList>();
    if (list.drawn) list.immediate.push_back({primitive, world, color, std::move(material), layer});
}

void Graphics::DrawMeshes(PrimitiveType primitive, const std::vector<Matrix4x4>& worlds,
                          const std::shared_ptr<const Material>& material, Color color, int layer) {
    DrawList& list = Engine::Current().Service<DrawList>();
    if (!list.drawn) return;
    for (const Matrix4x4& world : worlds)
        list.immediate.push_back({primitive, world, color, material, layer});
}

void Graphics::DrawMeshInstanced(PrimitiveType primitive, int submeshIndex,
                                 std::shared_ptr<const Material> material,
                                 std::vector<Matrix4x4> matrices, Color color, int layer) {
    DrawList& list = Engine::Current().Service<DrawList>();
    if (list.drawn)
        list.instanced.push_back(
            {primitive, submeshIndex, std::move(material), std::move(matrices), color, layer});
}

void Graphics::SetFramesDrawn(bool drawn) {
    Engine::Current().Service<DrawList>().drawn = drawn;
}

namespace {
// One count for the whole process, unlike the drawn flag, which belongs to the current engine's
// list.
int gRenderers = 0;
}  // namespace

void Graphics::CountRenderer(int change) {
    gRenderers += change;
}

bool Graphics::AnyRenderer() {
    return gRenderers > 0;
}

bool Graphics::FramesDrawn() {
    return Engine::Current().Service<DrawList>().drawn;
}

const std::vector<MeshInstancedDrawRequest>& Graphics::FrameInstancedDrawRequests() {
    // A reference to the live queue: later draws add to it and the next Input phase empties it, so
    // copy it to keep a frame's batches.
    return Engine::Current().Service<DrawList>().instanced;
}

std::vector<MeshDrawRequest> Graphics::FrameDrawRequests() {
    // Works on a copy, so the renderers added below never enter the queue and a second call in the
    // same frame does not list them twice.
    std::vector<MeshDrawRequest> out = Engine::Current().Service<DrawList>().immediate;
    for (MeshRenderer* r : GameObject::FindObjectsOfType<MeshRenderer>()) {
        if (!r->enabled) continue;
        const MeshFilter* filter = r->GetComponent<MeshFilter>();
        if (!filter) continue;
        const Transform& t = r->transform();
        // The filter's size is multiplied in on the right, so it applies to the unit primitive
        // before the object's transform: size 2 under a lossy scale of 3 comes out 6 wide.
        out.push_back({filter->primitive,
                       Matrix4x4::TRS(t.position(), t.rotation(), t.lossyScale()) *
                           Matrix4x4::Scale(filter->size),
                       r->color, r->sharedMaterial, r->gameObject().layer});
    }
    return out;
}

}  // namespace engine
