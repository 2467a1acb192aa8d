#pragma once
// The object pool behind the hit effects. The game manager names the scene's pool; the pool's
// behaviour comes with the fight work.
#include "platform/core/Behaviour.h"

enum class PoolType : int { HitParticle = 0 };

class SomePool : public engine::Behaviour {
    COMPONENT(SomePool)
};
