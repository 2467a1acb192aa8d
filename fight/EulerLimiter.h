#pragma once
// Every fighter gets one: limits its pitch to 45 degrees either way, holds its yaw and roll, and
// pulls it back towards the depth line, so a ragdoll cannot tumble out of the lane.
#include "platform/core/Behaviour.h"
#include "platform/math/Vector3.h"

class AiController;

namespace Tavo_Games {

class EulerLimiter : public engine::Behaviour {
    COMPONENT(EulerLimiter)
  public:
    engine::Ref<AiController> _controller;
    engine::Vector3 normalEuler;

    // The pitch limit: 45..180 becomes 45, 180..315 becomes 315.
    static float LimitTilt(float x);

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;

  private:
    bool Active() const;
};

}  // namespace Tavo_Games
