#pragma once
// Draws the object's MeshFilter primitive with a colour and a material. Every enabled one on an
// active object becomes a draw request (Graphics.h).
#include "platform/render/Renderer.h"

namespace engine {

class MeshRenderer final : public Renderer {
    COMPONENT(MeshRenderer)
  public:
    Color color = Color::white();

    void VisitFields(FieldVisitor& v) override {
        Renderer::VisitFields(v);
        FIELD(v, color);
    }
};

}  // namespace engine
