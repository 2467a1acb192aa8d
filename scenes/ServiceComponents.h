#pragma once
// The reminder and scene-dressing components as content knows them, with the values they must
// hold for play to work; part of RegisterGameComponents.
#include "scenes/ComponentRegistry.h"

namespace scenes {

void RegisterServiceComponents(ComponentRegistry& registry);

}  // namespace scenes
