#pragma once
// Every component type that content may name, in two lists: the engine's own and the game's.
// The app, the content check and the tests all register through these, so a type added here
// is known everywhere at once.
#include "scenes/ComponentRegistry.h"
#include "scenes/LayerResolver.h"

namespace scenes {

void RegisterEngineComponents(ComponentRegistry& registry);
void RegisterGameComponents(ComponentRegistry& registry);
// What game components need of their scene beyond their fields (see SceneNeeds); part of
// RegisterGameComponents.
void RegisterGameSceneChecks(ComponentRegistry& registry);
// What game components' own values must be for play to work; part of RegisterGameComponents.
void RegisterGameValueChecks(ComponentRegistry& registry);

// Layer names as the physics layer table knows them.
LayerResolver GameLayerResolver();

}  // namespace scenes
