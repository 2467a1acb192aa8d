#pragma once
// A deformable mesh named by asset, with named blend shapes whose weights (0..100 by convention,
// not clamped) game code and animations drive.
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Renderer.h"

namespace engine {

struct BlendShape {
    std::string name;
    float weight = 0;
    void VisitFields(FieldVisitor& v) {
        FIELD(v, name);
        FIELD(v, weight);
    }
};

class SkinnedMeshRenderer final : public Renderer {
    COMPONENT(SkinnedMeshRenderer)
  public:
    std::string mesh;
    // The mesh's shapes in index order, with their current weights.
    std::vector<BlendShape> blendShapes;

    int blendShapeCount() const { return static_cast<int>(blendShapes.size()); }
    // "" and -1 for what does not exist.
    std::string_view GetBlendShapeName(int index) const;
    int GetBlendShapeIndex(std::string_view name) const;
    // An index outside 0..count-1 is logged and ignored (reads as 0).
    void SetBlendShapeWeight(int index, float weight);
    float GetBlendShapeWeight(int index) const;

    void VisitFields(FieldVisitor& v) override {
        Renderer::VisitFields(v);
        FIELD(v, mesh);
        FIELD(v, blendShapes);
    }

  private:
    bool InRange(int index) const { return index >= 0 && index < blendShapeCount(); }
};

}  // namespace engine
