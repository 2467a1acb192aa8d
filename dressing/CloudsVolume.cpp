/*
 * Turns one object into a stack of evenly spaced quad layers and submits them for drawing. Update
 * works out the spacing and compares the current inputs with those of the last placement; only
 * when they differ does Place rebuild both matrix lists and the stored height. The material values
 * are then set before either draw call uses them.
 */
#include "dressing/CloudsVolume.h"

#include "platform/core/Transform.h"
#include "platform/render/Graphics.h"

void CloudsVolume::Place(const engine::Transform& t, const engine::MeshFilter& mesh) {
    const engine::Vector3 position = t.position();
    height_ = position.y;
    const engine::Vector3 up = engine::Vector3::up();
    // With 50 samples and a size of 500 the spacing is 5, so the first layer lies 125 above the
    // object and the last, 49 steps down, 120 below it.
    const engine::Vector3 top =
        position + up * (volumeOffset * static_cast<float>(volumeSamples) * 0.5f);
    const engine::Matrix4x4 meshSize = engine::Matrix4x4::Scale(mesh.size);
    const engine::Quaternion rotation = t.rotation();
    const engine::Vector3 scale = t.localScale();
    matrices.assign(static_cast<size_t>(volumeSamples), engine::Matrix4x4::identity());
    drawn_.resize(matrices.size());
    for (int i = 0; i < volumeSamples; ++i) {
        const engine::Vector3 layer = top - up * (volumeOffset * static_cast<float>(i));
        matrix = engine::Matrix4x4::TRS(layer, rotation, scale);
        matrices[static_cast<size_t>(i)] = matrix;
        drawn_[static_cast<size_t>(i)] = matrix * meshSize;
    }
}

void CloudsVolume::Update() {
    if (!engine::Graphics::FramesDrawn()) return;
    const engine::MeshFilter* mesh = quadMesh.Get();
    // The sample count must be at least 1 before the division below and before Place turns it into
    // a list size.
    if (volumeSamples < 1 || !mesh || !cloudsMaterial) return;
    const engine::Transform& t = transform();
    volumeOffset = volumeSize / static_cast<float>(volumeSamples) * 0.5f;
    const Placed now{t.version(),     volumeSamples, volumeSize, mesh,
                     mesh->primitive, mesh->size,    true};
    // The list's length is compared too, because matrices is public and could be resized from
    // outside.
    const bool same = placedFor_.valid && now.transformVersion == placedFor_.transformVersion &&
                      now.samples == placedFor_.samples && now.size == placedFor_.size &&
                      now.mesh == placedFor_.mesh && now.primitive == placedFor_.primitive &&
                      now.meshSize == placedFor_.meshSize &&
                      matrices.size() == static_cast<size_t>(volumeSamples);
    if (!same) {
        Place(t, *mesh);
        placedFor_ = now;
    }
    // Several volumes share one material, so each sets its own values again every frame.
    cloudsMaterial->SetFloat("_cloudsPosition", height_);
    cloudsMaterial->SetFloat("_cloudsHeight", volumeSize);
    engine::Graphics::DrawMeshes(mesh->primitive, drawn_, cloudsMaterial);
    engine::Graphics::DrawMeshInstanced(mesh->primitive, 0, cloudsMaterial, drawn_);
}
