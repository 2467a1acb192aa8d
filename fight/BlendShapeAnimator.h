#pragma once
// Opens and closes a mouth through blend shape 0 of its meshes.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/render/SkinnedMeshRenderer.h"

class BlendShapeAnimator : public engine::Behaviour {
    COMPONENT(BlendShapeAnimator)
  public:
    std::vector<engine::Ref<engine::SkinnedMeshRenderer>> SkinnedMeshRenderers;
    float time = 0.5f;
    float value = 0;

    void Play();

    void Update() override;
    void VisitFields(engine::FieldVisitor& v) override {
        FIELD(v, SkinnedMeshRenderers);
        FIELD(v, time);
    }
};
