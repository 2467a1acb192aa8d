#pragma once
// A cloud volume faked with stacked translucent layers of one quad, centred on this object: the
// cloud material reads the volume's height and size to shade each layer by its place in it.
// Every layer is drawn on its own and once more in one instanced batch over all of them. With
// fewer than one layer, or without its mesh or material, nothing is drawn.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/math/Matrix4x4.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"

class CloudsVolume : public engine::Behaviour {
    COMPONENT(CloudsVolume)
  public:
    int volumeSamples = 50;
    float volumeSize = 500;
    float volumeOffset = 0;  // layer spacing, worked out each frame
    // The layer's mesh: its primitive and size, usually on a template.
    engine::Ref<engine::MeshFilter> quadMesh;
    std::shared_ptr<engine::Material> cloudsMaterial;
    engine::Matrix4x4 matrix;  // the last layer's placement
    std::vector<engine::Matrix4x4> matrices;

    void Update() override;

    void VisitFields(engine::FieldVisitor& v) override {
        Behaviour::VisitFields(v);
        FIELD(v, volumeSamples);
        FIELD(v, volumeSize);
        FIELD(v, quadMesh);
        FIELD(v, cloudsMaterial);
    }

  private:
    // The layers only move when the transform, the layer count, the volume's size or the mesh
    // does, so their placements are kept from the frame that last worked them out.
    struct Placed {
        uint64_t transformVersion = 0;
        int samples = 0;
        float size = 0;
        const engine::MeshFilter* mesh = nullptr;
        engine::PrimitiveType primitive = engine::PrimitiveType::Box;
        engine::Vector3 meshSize;
        bool valid = false;
    };
    void Place(const engine::Transform& t, const engine::MeshFilter& mesh);
    Placed placedFor_;
    float height_ = 0;                      // the volume's world height
    std::vector<engine::Matrix4x4> drawn_;  // matrices, each times the mesh's size
};
