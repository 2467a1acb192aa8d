#pragma once
// Starting and stopping tweens on the current engine.
//
//   Tweens::Scale(icon.transform(), 1.4f, 1.0f).SetEase(Ease::OutElastic).SetDelay(0.5f);
//   Tweens::LocalMoveX(fighter.transform(), x + d, 0.3f);
//   Tweens::To(&bar, [&] { return bar.fill; }, [&](float f) { bar.fill = f; }, 0.8f, 0.5f);
//   Tweens::DelayedCall(2.8f, [] { GameEnded(false); });
//   Tweens::Kill(&fighter.transform());
//
// Transform tweens have the transform as their target; generic tweens name theirs (UI shortcuts
// pass their component), so that Kill / Complete / IsTweening by target find them and a
// destroyed target stops them. A tween without a target (a delayed call, a free number) keeps
// running across scene loads, so one that touches scene objects should name a target. Every
// tween starts with the default ease, OutQuad.
#include <functional>

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"
#include "platform/tween/Tween.h"

namespace engine {

class Object;
class Transform;
class TweenService;

class Tweens {
  public:
    // ---- transforms: world and local position, one axis of either
    static Tween Move(Transform& t, Vector3 end, float duration);
    static Tween MoveX(Transform& t, float end, float duration);
    static Tween MoveY(Transform& t, float end, float duration);
    static Tween MoveZ(Transform& t, float end, float duration);
    static Tween LocalMove(Transform& t, Vector3 end, float duration);
    static Tween LocalMoveX(Transform& t, float end, float duration);
    static Tween LocalMoveY(Transform& t, float end, float duration);
    static Tween LocalMoveZ(Transform& t, float end, float duration);
    // To Euler angles in degrees, along the shortest path between the two orientations. Relative:
    // the end is the start's Euler angles plus `end`.
    static Tween Rotate(Transform& t, Vector3 endEuler, float duration);
    static Tween LocalRotate(Transform& t, Vector3 endEuler, float duration);
    // Local scale, per axis or uniform.
    static Tween Scale(Transform& t, Vector3 end, float duration);
    static Tween Scale(Transform& t, float end, float duration);
    // Shakes the local rotation about its start and returns to it exactly. `strength` is the
    // largest swing in degrees per axis and `vibrato` the swings per second (at least one).
    // Swings alternate sides; `randomness` (0..180 degrees) shortens each one per axis by the
    // cosine of a random angle up to it, so past 90 a swing may repeat the side of the last.
    // With `fadeOut` the swings shrink towards the end. Draws from engine::Random as it starts.
    static Tween ShakeRotation(Transform& t, float duration, Vector3 strength, int vibrato = 10,
                               float randomness = 90, bool fadeOut = true);
    static Tween ShakeRotation(Transform& t, float duration, float strength, int vibrato = 10,
                               float randomness = 90, bool fadeOut = true);

    // ---- any value, read through `get` when the tween starts and written through `set`
    static Tween To(Object* target, std::function<float()> get, std::function<void(float)> set,
                    float end, float duration);
    static Tween To(Object* target, std::function<Vector3()> get, std::function<void(Vector3)> set,
                    Vector3 end, float duration);
    static Tween To(Object* target, std::function<Color()> get, std::function<void(Color)> set,
                    Color end, float duration);
    // A number from `from` to `to`, handed to `onValue` at every step (counters, shader values).
    static Tween Float(float from, float to, float duration, std::function<void(float)> onValue);

    // Calls `callback` after `delay` seconds of game time (real time when unscaled). Belongs to
    // no behaviour, so it outlives deactivation; kill it through its handle or a target.
    static Tween DelayedCall(float delay, std::function<void()> callback, bool unscaled = false);

    // ---- stopping; each returns how many tweens it stopped
    static int Kill(const Object* target, bool complete = false);
    static int KillAll(bool complete = false);
    static int Complete(const Object* target);
    static int CompleteAll();
    static bool IsTweening(const Object* target);
    static int ActiveCount();

  private:
    static TweenService& Service();
};

}  // namespace engine
