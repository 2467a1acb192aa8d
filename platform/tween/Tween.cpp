/*
 * Implements the tween handle as a weak reference to state that TweenService keeps. Setters go
 * through Live, so they change nothing on an empty or finished handle, and return the handle for
 * chaining. HasStarted, Elapsed and target lock the state directly and can still answer for a
 * finished tween until its state is freed.
 */
#include "platform/tween/Tween.h"

#include "platform/tween/TweenState.h"

namespace engine {

// Locking alone isn't enough: a finished tween stays in the service's list, marked done, until the
// list is compacted.
std::shared_ptr<detail::TweenState> Tween::Live() const {
    auto s = state_.lock();
    return s && !s->done ? s : nullptr;
}

bool Tween::IsActive() const {
    return Live() != nullptr;
}

void Tween::Kill(bool complete) {
    if (auto s = Live()) complete ? s->Complete() : s->Kill();
}

void Tween::Complete() {
    Kill(true);
}

bool Tween::HasStarted() const {
    auto s = state_.lock();
    return s && s->started;
}

float Tween::Elapsed() const {
    auto s = state_.lock();
    // The stored time includes the delay: with a delay of 0.5 and 0.8 stored, this returns 0.3.
    return s && s->started ? static_cast<float>(s->elapsed - s->delay) : 0.0f;
}

Object* Tween::target() const {
    auto s = state_.lock();
    return s && !s->TargetGone() ? s->target : nullptr;
}

Tween& Tween::SetEase(Ease ease) {
    if (auto s = Live()) {
        s->ease = ease;
        // Dropping an earlier custom curve leaves the named ease as the one set.
        s->customEase = nullptr;
    }
    return *this;
}

Tween& Tween::SetEase(std::function<float(float)> curve) {
    if (auto s = Live()) s->customEase = std::move(curve);
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    // Fixed once started, since Elapsed subtracts the delay and would jump if it changed.
    if (auto s = Live(); s && !s->started) s->delay = seconds > 0 ? seconds : 0;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (auto s = Live()) {
        // Any negative count becomes -1 and 0 becomes 1, so -5 repeats without end and 0 plays
        // once.
        s->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        s->loopType = type;
    }
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (auto s = Live(); s && !s->started) s->relative = relative;
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    if (auto s = Live()) s->unscaled = unscaled;
    return *this;
}

Tween& Tween::SetUpdate(TweenUpdate update) {
    if (auto s = Live()) s->update = update;
    return *this;
}

Tween& Tween::SetTarget(Object* target) {
    if (auto s = Live()) {
        s->target = target;
        s->targetLife = target ? target->life() : nullptr;
    }
    return *this;
}

Tween& Tween::OnStart(std::function<void()> callback) {
    if (auto s = Live()) s->onStart = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (auto s = Live()) s->SetOnUpdate(std::move(callback));
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (auto s = Live()) s->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
    if (auto s = Live()) s->onKill = std::move(callback);
    return *this;
}

}  // namespace engine
