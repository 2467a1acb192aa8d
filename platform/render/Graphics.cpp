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
    void OnPhase(FramePhase phase, float) override {
        if (phase != FramePhase::Input) return;
        immediate.clear();
        instanced.clear();
    }
};

}  // namespace

void Graphics::DrawMesh(PrimitiveType primitive, const Matrix4x4& world,
                        std::shared_ptr<const Material> material, Color color, int layer) {
    Engine::Current().Service<DrawList>().immediate.push_back(
        {primitive, world, color, std::move(material), layer});
}

void Graphics::DrawMeshes(PrimitiveType primitive, const std::vector<Matrix4x4>& worlds,
                          const std::shared_ptr<const Material>& material, Color color, int layer) {
    std::vector<MeshDrawRequest>& list = Engine::Current().Service<DrawList>().immediate;
    for (const Matrix4x4& world : worlds)
        list.push_back({primitive, world, color, material, layer});
}

void Graphics::DrawMeshInstanced(PrimitiveType primitive, int submeshIndex,
                                 std::shared_ptr<const Material> material,
                                 std::vector<Matrix4x4> matrices, Color color, int layer) {
    Engine::Current().Service<DrawList>().instanced.push_back(
        {primitive, submeshIndex, std::move(material), std::move(matrices), color, layer});
}

const std::vector<MeshInstancedDrawRequest>& Graphics::FrameInstancedDrawRequests() {
    return Engine::Current().Service<DrawList>().instanced;
}

std::vector<MeshDrawRequest> Graphics::FrameDrawRequests() {
    std::vector<MeshDrawRequest> out = Engine::Current().Service<DrawList>().immediate;
    for (MeshRenderer* r : GameObject::FindObjectsOfType<MeshRenderer>()) {
        if (!r->enabled) continue;
        const MeshFilter* filter = r->GetComponent<MeshFilter>();
        if (!filter) continue;
        const Transform& t = r->transform();
        out.push_back({filter->primitive,
                       Matrix4x4::TRS(t.position(), t.rotation(), t.lossyScale()) *
                           Matrix4x4::Scale(filter->size),
                       r->color, r->sharedMaterial, r->gameObject().layer});
    }
    return out;
}

}  // namespace engine
