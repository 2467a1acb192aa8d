#pragma once
// Names the mesh of an object for MeshRenderer: one of the primitives a renderer can build
// itself, sized in metres before the transform's scale.
#include <utility>

#include "platform/core/Component.h"

namespace engine {

enum class PrimitiveType { Box, Sphere, Capsule, Cylinder, Cone, Quad };
template <>
struct EnumNames<PrimitiveType> {
    static constexpr std::pair<const char*, PrimitiveType> items[] = {
        {"Box", PrimitiveType::Box},         {"Sphere", PrimitiveType::Sphere},
        {"Capsule", PrimitiveType::Capsule}, {"Cylinder", PrimitiveType::Cylinder},
        {"Cone", PrimitiveType::Cone},       {"Quad", PrimitiveType::Quad}};
};

class MeshFilter final : public Component {
    COMPONENT(MeshFilter)
  public:
    PrimitiveType primitive = PrimitiveType::Box;
    // Extent of the primitive along its local axes: a box's edges, a sphere's diameter, a
    // capsule's or cylinder's diameter (x, z) and height (y), a quad's width and height.
    Vector3 size{1, 1, 1};

    void VisitFields(FieldVisitor& v) override {
        Component::VisitFields(v);
        FIELD(v, primitive);
        FIELD(v, size);
    }
};

}  // namespace engine
