#pragma once
// Advances the enabled animators once a frame, after the frame updates and routines and before
// LateUpdate (the FrameTweens slot), in the order they were enabled. See Animator.h.
#include <vector>

#include "platform/core/EngineService.h"

namespace engine {

class Animator;

class AnimatorSystem final : public EngineService {
  public:
    void Add(Animator& animator);
    void Remove(Animator& animator);
    int count() const;

    void OnPhase(FramePhase phase, float dt) override;
    unsigned Phases() const override { return PhaseBit(FramePhase::FrameTweens); }

  private:
    std::vector<Animator*> animators_;  // null where removed during a pass
    bool iterating_ = false;
};

}  // namespace engine
