/*
 * Keeps the list of tweens and advances them in the frame and fixed-step phases. The list owns the
 * states, while the handles given out by Add hold weak references. Loops over the list that can
 * run callbacks raise passDepth_, and finished tweens are erased only when it is back at 0, at the
 * end of a phase pass.
 */
#include "platform/tween/TweenService.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/tween/TweenState.h"

namespace engine {

TweenService::~TweenService() = default;

Tween TweenService::Add(Object* target, std::unique_ptr<detail::TweenValue> value, float duration) {
    auto s = std::make_shared<detail::TweenState>();
    s->id = nextId_++;
    s->target = target;
    if (target) s->targetLife = target->life();
    s->value = std::move(value);
    // A negative duration is treated as 0.
    s->duration = std::max(duration, 0.0f);
    if (Engine* e = Engine::TryCurrent()) {
        const TimeState& t = e->time();
        s->bornFrame = t.frameCount;
        // The -1 marks a tween created outside a fixed step, so OnPhase doesn't mistake the latest
        // step for the one it was born in.
        s->bornFixedStep = t.inFixedStep ? t.fixedStepCount : -1;
    }
    tweens_.push_back(s);
    return Tween(s);
}

int TweenService::Kill(const Object* target, bool complete) {
    // Without this, null could be taken to mean the tweens that have no target.
    if (!target) return 0;
    int count = 0;
    // A callback run by Kill or Complete may add tweens or re-enter the service; the raised depth
    // keeps entries in place, and the count taken next leaves newcomers out.
    ++passDepth_;
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        detail::TweenState* s = tweens_[i].get();
        if (s->done || !s->IsTarget(target)) continue;
        complete ? s->Complete() : s->Kill();
        ++count;
    }
    --passDepth_;
    return count;
}

int TweenService::KillAll(bool complete) {
    int count = 0;
    ++passDepth_;
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        detail::TweenState* s = tweens_[i].get();
        if (s->done) continue;
        complete ? s->Complete() : s->Kill();
        ++count;
    }
    --passDepth_;
    return count;
}

bool TweenService::IsTweening(const Object* target) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [&](const auto& s) { return !s->done && s->IsTarget(target); });
}

int TweenService::activeCount() const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& s) {
        // A tween whose target is gone may not be marked done yet, so it is left out here
        // explicitly.
        return !s->done && !s->TargetGone();
    }));
}

void TweenService::OnPhase(FramePhase phase, float dt) {
    if (phase != FramePhase::FrameTweens && phase != FramePhase::FixedTweens) return;
    if (tweens_.empty()) return;
    const TimeState& time = Engine::Current().time();
    const bool fixed = phase == FramePhase::FixedTweens;
    const TweenUpdate kind = fixed ? TweenUpdate::Fixed : TweenUpdate::Frame;

    ++passDepth_;
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        // A raw pointer: the list may grow during callbacks, but nothing leaves it mid-pass.
        detail::TweenState* s = tweens_[i].get();
        if (s->done || s->update != kind) continue;
        // Skips the frame or step of creation: a frame tween added in frame 10 first advances in
        // frame 11, so it isn't charged for time before it existed.
        if (fixed ? s->bornFixedStep == time.fixedStepCount : s->bornFrame == time.frameCount)
            continue;
        const double step =
            fixed ? time.fixedDeltaTime : (s->unscaled ? time.unscaledDeltaTime : dt);
        s->Advance(step);
    }
    --passDepth_;
    Compact();
}

void TweenService::Compact() {
    // An outer loop may still be using indexes and raw pointers into the list, and erasing would
    // shift or free them.
    if (passDepth_ > 0) return;
    std::erase_if(tweens_, [](const auto& s) { return s->done; });
}

}  // namespace engine
