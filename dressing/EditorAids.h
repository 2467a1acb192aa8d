#pragma once
// Outlines the scene editor draws around colliders (a solid cube at a box collider's centre,
// wire spheres at a capsule's ends). The game has no scene editor, so in a run they do nothing;
// they stay on their objects so content keeps the editor's markers.
#include "platform/core/Behaviour.h"

class gizmodrawer : public engine::Behaviour {
    COMPONENT(gizmodrawer)
};

class CapsuleRenderer : public engine::Behaviour {
    COMPONENT(CapsuleRenderer)
};
