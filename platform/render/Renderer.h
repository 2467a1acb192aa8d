#pragma once
// Base of the components a renderer draws. Holds the material: `sharedMaterial` is the asset as
// content gave it; material() gives this renderer its own copy on first use, so a change made
// through it stays on this renderer (the copy then is the shared material of this one only).
#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Material.h"

namespace engine {

class Renderer : public Component {
  public:
    bool enabled = true;
    std::shared_ptr<Material> sharedMaterial;

    // This renderer's own material, copied from the shared one (or new when there is none).
    Material& material();
    bool hasInstancedMaterial() const { return instanced_; }

    void VisitFields(FieldVisitor& v) override {
        Component::VisitFields(v);
        FIELD(v, enabled);
        FIELD(v, sharedMaterial);
    }

  protected:
    Renderer() = default;

  private:
    const Material* instanced_ = nullptr;  // the copy made by material(), while still in use
};

}  // namespace engine
