#pragma once
// A handle to one running tween. Copies share the tween; a handle kept after the tween was
// killed or completed (or after its engine is gone) reads as inactive and ignores every call.
//
//   Tween t = Tweens::LocalMove(icon.transform(), {0, 200, 0}, 1.0f)
//                 .SetEase(Ease::OutBack)
//                 .SetDelay(0.5f)
//                 .OnComplete([&] { Object::Destroy(&icon.gameObject()); });
//   if (t.IsActive()) t.Kill();
//
// Options take effect when set before the tween starts (the end of its delay); start values are
// read at that moment, so a tween chained from a completion sees the values of then.
#include <functional>
#include <memory>

#include "platform/tween/Ease.h"

namespace engine {

class Object;

namespace detail {
struct TweenState;
}

enum class LoopType {
    Restart,  // every loop runs start to end
    Yoyo      // odd loops run back from end to start
};

enum class TweenUpdate {
    Frame,  // once a frame after waiting routines, by the frame's delta
    Fixed   // in every physics step, by the fixed delta
};

class Tween {
  public:
    Tween() = default;

    // False once the tween was killed or has completed, and for an empty handle.
    bool IsActive() const;
    explicit operator bool() const { return IsActive(); }
    // Stops the tween where it is (OnKill runs), or with `complete` jumps to its end first.
    void Kill(bool complete = false);
    // Jumps to the end value of the final loop, then runs OnComplete and OnKill.
    void Complete();
    // True once the delay has passed and the start values were read.
    bool HasStarted() const;
    // Seconds of tween time since the start (delay excluded), over every loop.
    float Elapsed() const;
    Object* target() const;

    Tween& SetEase(Ease ease);
    // A custom curve (a content curve, say): t in 0..1 to eased progress.
    Tween& SetEase(std::function<float(float)> curve);
    Tween& SetDelay(float seconds);
    // `loops` plays in total; -1 repeats until killed.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // The end value is an offset from the start value.
    Tween& SetRelative(bool relative = true);
    // Frame tweens then run on the unscaled clock, so they go on while the time scale is 0.
    // Physics-step tweens always advance by the fixed delta.
    Tween& SetUnscaled(bool unscaled = true);
    Tween& SetUpdate(TweenUpdate update);
    // The object that Kill / Complete / IsTweening by target find it under. A tween stops by
    // itself once its target is destroyed.
    Tween& SetTarget(Object* target);

    Tween& OnStart(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnKill(std::function<void()> callback);

  private:
    friend class TweenService;
    explicit Tween(std::weak_ptr<detail::TweenState> state) : state_(std::move(state)) {}
    std::shared_ptr<detail::TweenState> Live() const;

    std::weak_ptr<detail::TweenState> state_;
};

}  // namespace engine
