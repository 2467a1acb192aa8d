#pragma once
// Every component type that content may name, registered in one place per layer.
#include "scenes/ComponentRegistry.h"
#include "scenes/LayerResolver.h"

namespace scenes {

void RegisterEngineComponents(ComponentRegistry& registry);
void RegisterGameComponents(ComponentRegistry& registry);
// Layer names through the physics layer table ("Default", "StoreObjectIconNoCollision", ...).
LayerResolver GameLayerResolver();

}  // namespace scenes
