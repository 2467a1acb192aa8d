#include "dressing/CloudsVolume.h"

#include "platform/core/Transform.h"
#include "platform/render/Graphics.h"

void CloudsVolume::Update() {
    const engine::MeshFilter* mesh = quadMesh.Get();
    if (volumeSamples < 1 || !mesh || !cloudsMaterial) return;
    const engine::Transform& t = transform();
    const engine::Vector3 position = t.position();
    cloudsMaterial->SetFloat("_cloudsPosition", position.y);
    cloudsMaterial->SetFloat("_cloudsHeight", volumeSize);
    volumeOffset = volumeSize / static_cast<float>(volumeSamples) * 0.5f;

    const engine::Vector3 up = engine::Vector3::up();
    const engine::Vector3 top =
        position + up * (volumeOffset * static_cast<float>(volumeSamples) * 0.5f);
    const engine::Matrix4x4 meshSize = engine::Matrix4x4::Scale(mesh->size);
    matrices.assign(static_cast<size_t>(volumeSamples), engine::Matrix4x4::identity());
    for (int i = 0; i < volumeSamples; ++i) {
        const engine::Vector3 layer = top - up * (volumeOffset * static_cast<float>(i));
        matrix = engine::Matrix4x4::TRS(layer, t.rotation(), t.localScale());
        matrices[static_cast<size_t>(i)] = matrix;
        engine::Graphics::DrawMesh(mesh->primitive, matrix * meshSize, cloudsMaterial);
    }
    std::vector<engine::Matrix4x4> placed;
    placed.reserve(matrices.size());
    for (const engine::Matrix4x4& m : matrices) placed.push_back(m * meshSize);
    engine::Graphics::DrawMeshInstanced(mesh->primitive, 0, cloudsMaterial, std::move(placed));
}
