#pragma once
// Names the mesh of an object for MeshRenderer: one of the primitives a renderer can build
// itself, sized in metres before the transform's scale.
#include <utility>

#include "platform/core/Component.h"

namespace engine {

// Taper, RoundBox and Membrane are shapes for looks: a capsule narrowing to half its width at
// the top, a box with rounded edges, and a flat double-sided wing outline in the XZ plane.
enum class PrimitiveType { Box, Sphere, Capsule, Cylinder, Cone, Quad, Taper, RoundBox, Membrane };
template <>
struct EnumNames<PrimitiveType> {
    static constexpr std::pair<const char*, PrimitiveType> items[] = {
        {"Box", PrimitiveType::Box},          {"Sphere", PrimitiveType::Sphere},
        {"Capsule", PrimitiveType::Capsule},  {"Cylinder", PrimitiveType::Cylinder},
        {"Cone", PrimitiveType::Cone},        {"Quad", PrimitiveType::Quad},
        {"Taper", PrimitiveType::Taper},      {"RoundBox", PrimitiveType::RoundBox},
        {"Membrane", PrimitiveType::Membrane}};
};

class MeshFilter final : public Component {
    COMPONENT(MeshFilter)
  public:
    PrimitiveType primitive = PrimitiveType::Box;
    // Extent of the primitive along its local axes: a box's edges, a sphere's diameter, a
    // capsule's or cylinder's diameter (x, z) and height (y), a quad's width and height, a
    // membrane's span (x) and chord (z).
    Vector3 size{1, 1, 1};

    void VisitFields(FieldVisitor& v) override {
        Component::VisitFields(v);
        FIELD(v, primitive);
        FIELD(v, size);
    }
};

}  // namespace engine
