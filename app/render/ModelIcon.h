#pragma once
// Frames a sprite's model for its picture: the meshes' instances (model matrix and colour, as
// SceneBatch lays them out) and an orthographic 3/4 camera fitted to the model's bounds.
#include <vector>

#include "app/render/SceneBatch.h"
#include "app/render/SpriteBook.h"

namespace app {

struct ModelIconView {
    Mat4 viewProjection{};
    engine::Vector3 cameraPosition, lightDirection;
    std::vector<float> instances;  // SceneBatch::kInstanceFloats per mesh, in the recipe's order
};

// False when the recipe has no model.
bool FrameModelIcon(const SpriteRecipe& recipe, ModelIconView& out);

}  // namespace app
