/*
 * Builds tweens and hands them to the current engine's TweenService. Each factory pairs a target,
 * whose life TweenState checks before it reads or writes the value, with a value object that knows
 * how to read the start and write the progress. Positions, scales and generic values go through
 * getter and setter functions, while rotations have value classes of their own. Nothing is read
 * from the target here: the start value is captured when the tween starts, after its delay. The
 * stopping and counting calls are passed straight to the service.
 */
#include "platform/tween/Tweens.h"

#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/tween/TweenService.h"
#include "platform/tween/TweenValues.h"

namespace engine {
namespace {

// Callers name T explicitly, because it cannot be deduced from a lambda passed as a std::function.
// The getter and setter are moved into the value, which lives as long as the tween's record, so
// whatever they capture must stay valid that long or belong to the target.
template <class T>
Tween AddLerped(Object* target, std::function<T()> get, std::function<void(T)> set, T end,
                float duration) {
    return Engine::Current().Service<TweenService>().Add(
        target, std::make_unique<detail::LerpedValue<T>>(std::move(get), std::move(set), end),
        duration);
}

// One axis of the world (local = false) or local position; the other axes stay free for other
// tweens, as the crafting drag moves x and y with two tweens at once.
Tween AddAxis(Transform& t, int axis, bool local, float end, float duration) {
    // The lambdas run long after this call returns, so they copy a pointer. The same transform is
    // the tween's target, which ties the use of the pointer to the transform's life.
    Transform* p = &t;
    return AddLerped<float>(
        p, [p, axis, local] { return (local ? p->localPosition() : p->position())[axis]; },
        [p, axis, local](float v) {
            // The position is read again at every write, not kept from the start. If another tween
            // has just set y to 5, writing x = 3 gives (3, 5) and leaves that y in place.
            Vector3 pos = local ? p->localPosition() : p->position();
            pos[axis] = v;
            local ? p->SetLocalPosition(pos) : p->SetPosition(pos);
        },
        end, duration);
}

}  // namespace

// Looked up on every call and not cached, so a tween goes to whichever engine is current at that
// moment.
TweenService& Tweens::Service() {
    return Engine::Current().Service<TweenService>();
}

// Writes all three axes at every step, so it overrides a single-axis tween running on the same
// transform.
Tween Tweens::Move(Transform& t, Vector3 end, float duration) {
    Transform* p = &t;
    return AddLerped<Vector3>(
        p, [p] { return p->position(); }, [p](Vector3 v) { p->SetPosition(v); }, end, duration);
}
Tween Tweens::MoveX(Transform& t, float end, float duration) {
    return AddAxis(t, 0, false, end, duration);
}
Tween Tweens::MoveY(Transform& t, float end, float duration) {
    return AddAxis(t, 1, false, end, duration);
}
Tween Tweens::MoveZ(Transform& t, float end, float duration) {
    return AddAxis(t, 2, false, end, duration);
}

Tween Tweens::LocalMove(Transform& t, Vector3 end, float duration) {
    Transform* p = &t;
    return AddLerped<Vector3>(
        p, [p] { return p->localPosition(); }, [p](Vector3 v) { p->SetLocalPosition(v); }, end,
        duration);
}
Tween Tweens::LocalMoveX(Transform& t, float end, float duration) {
    return AddAxis(t, 0, true, end, duration);
}
Tween Tweens::LocalMoveY(Transform& t, float end, float duration) {
    return AddAxis(t, 1, true, end, duration);
}
Tween Tweens::LocalMoveZ(Transform& t, float end, float duration) {
    return AddAxis(t, 2, true, end, duration);
}

// Rotation skips AddLerped because it needs spherical interpolation; mixing Euler angles per axis
// would not follow the shortest way.
Tween Tweens::Rotate(Transform& t, Vector3 endEuler, float duration) {
    return Service().Add(&t, std::make_unique<detail::RotationValue>(t, endEuler, false), duration);
}
Tween Tweens::LocalRotate(Transform& t, Vector3 endEuler, float duration) {
    return Service().Add(&t, std::make_unique<detail::RotationValue>(t, endEuler, true), duration);
}

Tween Tweens::Scale(Transform& t, Vector3 end, float duration) {
    Transform* p = &t;
    return AddLerped<Vector3>(
        p, [p] { return p->localScale(); }, [p](Vector3 v) { p->SetLocalScale(v); }, end, duration);
}
Tween Tweens::Scale(Transform& t, float end, float duration) {
    return Scale(t, Vector3{end, end, end}, duration);
}

Tween Tweens::ShakeRotation(Transform& t, float duration, Vector3 strength, int vibrato,
                            float randomness, bool fadeOut) {
    // The duration goes in twice: the value derives its number of swings from it, and the tween
    // runs its clock by it. Progress reaches the swings eased, so with the default OutQuad three
    // quarters of them have passed at half time.
    return Service().Add(&t,
                         std::make_unique<detail::ShakeRotationValue>(t, duration, strength,
                                                                      vibrato, randomness, fadeOut),
                         duration);
}
Tween Tweens::ShakeRotation(Transform& t, float duration, float strength, int vibrato,
                            float randomness, bool fadeOut) {
    return ShakeRotation(t, duration, Vector3{strength, strength, strength}, vibrato, randomness,
                         fadeOut);
}

// An empty getter makes the start value zero, and an empty setter makes the tween run without
// writing anything.
Tween Tweens::To(Object* target, std::function<float()> get, std::function<void(float)> set,
                 float end, float duration) {
    return AddLerped<float>(target, std::move(get), std::move(set), end, duration);
}
Tween Tweens::To(Object* target, std::function<Vector3()> get, std::function<void(Vector3)> set,
                 Vector3 end, float duration) {
    return AddLerped<Vector3>(target, std::move(get), std::move(set), end, duration);
}
Tween Tweens::To(Object* target, std::function<Color()> get, std::function<void(Color)> set,
                 Color end, float duration) {
    return AddLerped<Color>(target, std::move(get), std::move(set), end, duration);
}

Tween Tweens::Float(float from, float to, float duration, std::function<void(float)> onValue) {
    // The getter returns the constant `from`, so the start does not depend on when the tween
    // begins. Made relative, a tween from 10 to 5 ends at 15.
    return AddLerped<float>(
        nullptr, [from] { return from; }, std::move(onValue), to, duration);
}

Tween Tweens::DelayedCall(float delay, std::function<void()> callback, bool unscaled) {
    // The wait is the tween's duration, not its delay, and there is no value to write, so reaching
    // the end only runs the callback. A wait of zero finishes on the first advance. Completing the
    // tween early runs the callback at that moment, while a plain kill drops it.
    Tween t = Service().Add(nullptr, nullptr, delay);
    return t.SetEase(Ease::Linear).SetUnscaled(unscaled).OnComplete(std::move(callback));
}

int Tweens::Kill(const Object* target, bool complete) {
    return Service().Kill(target, complete);
}
int Tweens::KillAll(bool complete) {
    return Service().KillAll(complete);
}
int Tweens::Complete(const Object* target) {
    return Service().Complete(target);
}
int Tweens::CompleteAll() {
    return Service().CompleteAll();
}
// The target is only passed on here, not dereferenced.
bool Tweens::IsTweening(const Object* target) {
    return Service().IsTweening(target);
}
int Tweens::ActiveCount() {
    return Service().activeCount();
}

}  // namespace engine
