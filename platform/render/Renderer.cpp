#include "platform/render/Renderer.h"

namespace engine {

Material& Renderer::material() {
    // A shared material assigned after the copy was made is the new base: copy again.
    if (!instanced_ || sharedMaterial.get() != instanced_) {
        auto copy = sharedMaterial ? std::make_shared<Material>(*sharedMaterial)
                                   : std::make_shared<Material>("Default");
        copy->name += " (Instance)";
        sharedMaterial = std::move(copy);
        instanced_ = sharedMaterial.get();
    }
    return *sharedMaterial;
}

}  // namespace engine
