#pragma once
// The inner record of one tween and its clock. Only the tween service and the handle use it.
#include <cstdint>
#include <functional>
#include <memory>

#include "platform/core/Object.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace engine::detail {

// The value a tween drives.
class TweenValue {
  public:
    virtual ~TweenValue() = default;
    // Reads the start value when the tween starts; a relative end becomes start + end.
    virtual void Capture(bool relative) = 0;
    // Writes the value at eased progress p: exactly the start at 0 and the end at 1; Elastic
    // and Back eases pass values outside 0..1.
    virtual void Apply(float p) = 0;
};

struct TweenState {
    // Moves the clock by `dt` seconds: starts after the delay, applies, and completes.
    void Advance(double dt);
    // Jumps to the end of the final loop and completes; a tween not yet started starts first.
    void Complete();
    // Ends the tween without completing it.
    void Kill();
    bool TargetGone() const { return targetLife && !targetLife->alive; }
    bool IsTarget(const Object* o) const {
        return o && target == o && targetLife && targetLife->alive;
    }
    void SetOnUpdate(std::function<void()> callback);

    uint64_t id = 0;
    Object* target = nullptr;
    std::shared_ptr<const LifeState> targetLife;  // set with the target; checked before writes
    std::unique_ptr<TweenValue> value;            // none for delayed calls

    float duration = 0;
    float delay = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    std::function<float(float)> customEase;
    bool relative = false;
    bool unscaled = false;
    TweenUpdate update = TweenUpdate::Frame;

    std::function<void()> onStart, onUpdate, onComplete, onKill;

    // Where it was created, so that it first advances in the next frame or physics step, as
    // no time has passed yet in the current one.
    int64_t bornFrame = 0;
    int64_t bornFixedStep = -1;

    double elapsed = 0;  // seconds since creation, delay included
    bool started = false;
    bool done = false;  // killed or completed; the service drops it

  private:
    void Start();
    void Goto(double t);
    void Finish();
    void ApplyValue(float p);
    void RunUpdate();

    bool inUpdateCallback_ = false;
    std::function<void()> replacedOnUpdate_;
    bool onUpdateReplaced_ = false;
};

}  // namespace engine::detail
