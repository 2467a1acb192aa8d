#pragma once
// Runs every tween of an engine: frame tweens in the frame-tween slot (after waiting routines),
// physics-step tweens after the FixedUpdate calls of each fixed step. Game code reaches it
// through the Tweens facade; it is created on first use.
//
// Tweens run in creation order. A tween created during a frame or physics step first advances
// in the next one. Callbacks may kill, complete or start tweens (any, their own included):
// finished tweens are only marked and dropped after the pass, and a pass or a per-target call
// only touches the tweens that existed when it began.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/EngineService.h"
#include "platform/tween/Tween.h"

namespace engine {

namespace detail {
struct TweenState;
class TweenValue;
}  // namespace detail

class TweenService final : public EngineService {
  public:
    TweenService() = default;
    ~TweenService() override;

    // Registers a tween of `duration` seconds that drives `value` (none for a delayed call).
    Tween Add(Object* target, std::unique_ptr<detail::TweenValue> value, float duration);

    // Every tween of `target`; returns how many were stopped.
    int Kill(const Object* target, bool complete = false);
    int Complete(const Object* target) { return Kill(target, true); }
    int KillAll(bool complete = false);
    int CompleteAll() { return KillAll(true); }
    bool IsTweening(const Object* target) const;
    int activeCount() const;

    void OnPhase(FramePhase phase, float dt) override;
    unsigned Phases() const override {
        return PhaseBit(FramePhase::FixedTweens) | PhaseBit(FramePhase::FrameTweens);
    }

  private:
    void Compact();

    std::vector<std::shared_ptr<detail::TweenState>> tweens_;
    uint64_t nextId_ = 1;
    int passDepth_ = 0;
};

}  // namespace engine
