#include "platform/tween/TweenState.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine::detail {
namespace {

// Float steps of 1/60 s do not add up to whole durations exactly; this keeps a 0.5 s tween from
// needing a 31st frame.
constexpr double kTimeEpsilon = 1e-6;

// Once-only callbacks are moved out before the call, so that the callback may set a new one,
// kill its own tween or start others without destroying the function that is running.
void RunOnce(std::function<void()>& slot) {
    if (!slot) return;
    auto callback = std::move(slot);
    slot = nullptr;
    callback();
}

}  // namespace

void TweenState::Advance(double dt) {
    if (done) return;
    if (TargetGone()) {
        Kill();
        return;
    }
    elapsed += dt;
    if (!started) {
        if (elapsed + kTimeEpsilon < delay) return;
        Start();
        if (done) return;
    }
    Goto(elapsed - delay);
}

void TweenState::Complete() {
    if (done) return;
    if (TargetGone()) {
        Kill();
        return;
    }
    if (!started) {
        Start();
        if (done) return;
    }
    Finish();
}

void TweenState::Kill() {
    if (done) return;
    done = true;
    RunOnce(onKill);
}

void TweenState::SetOnUpdate(std::function<void()> callback) {
    if (inUpdateCallback_) {
        replacedOnUpdate_ = std::move(callback);
        onUpdateReplaced_ = true;
    } else {
        onUpdate = std::move(callback);
    }
}

void TweenState::Start() {
    started = true;
    if (value) value->Capture(relative);
    RunOnce(onStart);
}

void TweenState::Goto(double t) {
    const double d = duration;
    if (d <= 0) {
        Finish();
        return;
    }
    const auto loop = static_cast<int64_t>(std::floor((t + kTimeEpsilon) / d));
    if (loops >= 0 && loop >= std::max(loops, 1)) {
        Finish();
        return;
    }
    const double within = std::clamp((t - static_cast<double>(loop) * d) / d, 0.0, 1.0);
    const bool backwards = loopType == LoopType::Yoyo && loop % 2 == 1;
    const auto u = static_cast<float>(backwards ? 1.0 - within : within);
    ApplyValue(customEase ? customEase(u) : EvaluateEase(ease, u));
    RunUpdate();
}

void TweenState::Finish() {
    // A yoyo with an even number of loops ends where it began. An endless tween completes at
    // the end of a forward loop.
    const bool endsAtStart = loopType == LoopType::Yoyo && loops > 0 && loops % 2 == 0;
    ApplyValue(endsAtStart ? 0.0f : 1.0f);
    RunUpdate();
    if (done) return;
    done = true;
    RunOnce(onComplete);
    RunOnce(onKill);
}

void TweenState::ApplyValue(float p) {
    if (value && !TargetGone()) value->Apply(p);
}

void TweenState::RunUpdate() {
    if (!onUpdate || TargetGone()) return;
    inUpdateCallback_ = true;
    onUpdate();
    inUpdateCallback_ = false;
    if (onUpdateReplaced_) {
        onUpdateReplaced_ = false;
        onUpdate = std::move(replacedOnUpdate_);
        replacedOnUpdate_ = nullptr;
    }
}

}  // namespace engine::detail
