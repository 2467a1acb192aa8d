/*
 * Runs an animator's state machine against a shared, read-only controller. EnsureBound copies the
 * controller's parameters and enters its default state; Evaluate then takes a transition, advances
 * the time, writes the pose and fires events, in that order. Each state entry goes through Enter,
 * which resolves the track targets and bumps generation_, the counter by which FireEvents notices
 * that a handler changed the state. Setters and Play bind first, while const readers cannot and
 * fall back on the controller's declarations.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimatorSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"

namespace engine {
namespace {

// A zero-length clip would divide by zero; treat it as one frame long instead.
constexpr float kMinimumLength = 1.0f / 60.0f;

}  // namespace

void Animator::Awake() {
    EnsureBound();
}

void Animator::OnEnable() {
    Engine::Current().Service<AnimatorSystem>().Add(*this);
}

void Animator::OnDisable() {
    // Uses FindService and tolerates null, so disabling an animator works even when the system is
    // not there.
    if (auto* system = Engine::Current().FindService<AnimatorSystem>()) system->Remove(*this);
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    if (controller == controller_) return;
    controller_ = std::move(controller);
    EnsureBound();
}

// Rebuilds the runtime state when the controller is not the one it was built for, and returns at
// once otherwise, so callers can use it freely. Parameters added by name are dropped along with
// the declared ones. A null controller leaves no parameters and state -1.
void Animator::EnsureBound() {
    if (bound_ == controller_.get()) return;
    bound_ = controller_.get();
    params_.clear();
    state_ = -1;
    time_ = 0;
    targets_.clear();
    if (!bound_) return;
    // Declared parameters are copied first and in order; ReadValue relies on that to tell them
    // from names added later.
    for (const auto& p : bound_->parameters) params_.push_back({p.name, p.type, p.defaultValue});
    const int first = bound_->defaultStateIndex();
    if (first >= 0) Enter(first, 0);
}

// ---- parameters

Animator::Parameter* Animator::FindParameter(std::string_view name) {
    for (auto& p : params_)
        if (p.name == name) return &p;
    return nullptr;
}

const Animator::Parameter* Animator::FindParameter(std::string_view name) const {
    for (const auto& p : params_)
        if (p.name == name) return &p;
    return nullptr;
}

void Animator::WarnIfUndeclared(std::string_view name) const {
    if (!controller_ || !controller_->FirstUndeclaredUse(name)) return;
    Log::Warning("Animator on '" + this->name() + "': controller \"" + controller_->name +
                 "\" declares no parameter \"" + std::string(name) + "\"");
}

float Animator::ReadValue(std::string_view name) const {
    // Before the first bind (an object not yet awake) the controller's defaults apply.
    if (bound_ != controller_.get()) {
        WarnIfUndeclared(name);
        if (!controller_) return 0.0f;
        const AnimatorParameter* declared = controller_->FindParameter(name);
        return declared ? declared->defaultValue : 0.0f;
    }
    // Bound, the controller's own parameters lead the list: a hit among them needs no warning.
    const Parameter* p = FindParameter(name);
    // With three declared parameters, indexes 0 to 2 are declared, and a hit at index 3 or above
    // was added by Write and still goes to the warning check.
    const auto declared = static_cast<ptrdiff_t>(bound_ ? bound_->parameters.size() : 0);
    if (!p || p - params_.data() >= declared) WarnIfUndeclared(name);
    return p ? p->value : 0.0f;
}

// Every type is stored as a float. An existing parameter keeps its type whatever setter is used,
// so a declared trigger set through SetBool is still cleared by a transition; the type argument
// matters only for a new name.
void Animator::Write(std::string_view name, AnimatorParameterType type, float value) {
    EnsureBound();
    if (Parameter* p = FindParameter(name)) {
        p->value = value;
        return;
    }
    params_.push_back({std::string(name), type, value});
}

void Animator::SetFloat(std::string_view name, float value) {
    WarnIfUndeclared(name);
    Write(name, AnimatorParameterType::Float, value);
}
float Animator::GetFloat(std::string_view name) const {
    return ReadValue(name);
}
void Animator::SetInteger(std::string_view name, int value) {
    WarnIfUndeclared(name);
    Write(name, AnimatorParameterType::Int, static_cast<float>(value));
}
int Animator::GetInteger(std::string_view name) const {
    // Rounds to the nearest integer, halves away from zero, so a stored 2.5 reads as 3.
    return static_cast<int>(std::lround(ReadValue(name)));
}
void Animator::SetBool(std::string_view name, bool value) {
    WarnIfUndeclared(name);
    Write(name, AnimatorParameterType::Bool, value ? 1.0f : 0.0f);
}
bool Animator::GetBool(std::string_view name) const {
    return ReadValue(name) != 0.0f;
}
void Animator::SetTrigger(std::string_view name) {
    WarnIfUndeclared(name);
    Write(name, AnimatorParameterType::Trigger, 1.0f);
}
void Animator::ResetTrigger(std::string_view name) {
    WarnIfUndeclared(name);
    Write(name, AnimatorParameterType::Trigger, 0.0f);
}

bool Animator::HasParameter(std::string_view name) const {
    if (bound_ != controller_.get())
        return controller_ && controller_->FindParameter(name) != nullptr;
    return FindParameter(name) != nullptr;
}

// ---- states

std::string_view Animator::currentStateName() const {
    // state_ indexes the bound controller's states, so it means nothing once controller_ differs.
    // The comparison also comes before bound_ is dereferenced.
    if (!bound_ || bound_ != controller_.get() || state_ < 0) return {};
    return bound_->states[state_].name;
}

void Animator::Play(std::string_view stateName, double normalizedTime) {
    EnsureBound();
    const int index = bound_ ? bound_->StateIndex(stateName) : -1;
    if (index < 0) {
        Log::Warning("Animator on '" + name() + "': no state \"" + std::string(stateName) +
                     "\" to play");
        return;
    }
    Enter(index, normalizedTime);
}

// Starts a state, even one already playing, at the given time. Nothing is posed or fired here;
// entered_ tells the next Evaluate to include events lying exactly at the start time.
void Animator::Enter(int stateIndex, double normalizedTime) {
    state_ = stateIndex;
    time_ = normalizedTime;
    entered_ = true;
    ++generation_;
    targets_.clear();
    const AnimatorState& state = bound_->states[stateIndex];
    for (const auto& track : state.clip.tracks) {
        Transform* target = track.path.empty() ? &transform() : transform().Find(track.path);
        // Warns about one missing path in the animator's lifetime; the flag is not reset on a new
        // state or controller.
        if (!target && !warnedMissingPath_) {
            warnedMissingPath_ = true;
            Log::Warning("Animator on '" + name() + "': clip \"" + state.clip.name +
                         "\" animates \"" + track.path + "\", which is not below it");
        }
        // A missing target still takes a slot, since ApplyPose pairs targets and tracks by index.
        targets_.emplace_back(target);
    }
}

bool Animator::Holds(const AnimatorCondition& c) const {
    const Parameter* p = FindParameter(c.parameter);
    // An unknown parameter fails every mode, IfNot included.
    if (!p) return false;
    switch (c.mode) {
        case ConditionMode::If:
            return p->value != 0.0f;
        case ConditionMode::IfNot:
            return p->value == 0.0f;
        case ConditionMode::Greater:
            return p->value > c.threshold;
        case ConditionMode::Less:
            return p->value < c.threshold;
        case ConditionMode::Equals:
            // Both sides are rounded, so 2.4 equals a threshold of 2.
            return std::lround(p->value) == std::lround(c.threshold);
        case ConditionMode::NotEqual:
            return std::lround(p->value) != std::lround(c.threshold);
    }
    return false;
}

bool Animator::TryTransition() {
    const AnimatorState& state = bound_->states[state_];
    for (const auto& t : state.transitions) {
        // time_ counts passes, so an exit time of 1.5 on a looping clip waits for the middle of
        // the second pass.
        if (t.hasExitTime && time_ < t.exitTime) continue;
        // A transition without conditions passes here, as all_of is true for an empty list.
        if (!std::all_of(t.conditions.begin(), t.conditions.end(),
                         [&](const AnimatorCondition& c) { return Holds(c); }))
            continue;
        const int destination = bound_->StateIndex(t.destination);
        // Skipped before any trigger is cleared, so a later transition can still use them.
        if (destination < 0) continue;
        for (const auto& c : t.conditions) {
            Parameter* p = FindParameter(c.parameter);
            if (p && p->type == AnimatorParameterType::Trigger) p->value = 0.0f;
        }
        Enter(destination, 0);
        return true;
    }
    return false;
}

// ---- playback

void Animator::Evaluate(float deltaTime) {
    EnsureBound();
    if (!bound_ || state_ < 0) return;
    // An event may swap or clear the controller; keep this one alive until the frame is done.
    const std::shared_ptr<const AnimatorController> keep = controller_;
    TryTransition();

    // Looked up after TryTransition, which may have changed state_.
    const AnimatorState& state = bound_->states[state_];
    const AnimationClip& clip = state.clip;
    float multiplier = state.speed * speed;
    if (!state.speedParameter.empty()) multiplier *= ReadValue(state.speedParameter);
    const double from = time_;
    // With a delta of 0.5 s, a multiplier of 2 and a length of 4 s, the time moves by 0.25: from
    // 0.9 to 1.15 when looping, or to 1 when not.
    double to =
        from + static_cast<double>(deltaTime) * multiplier / std::max(clip.length, kMinimumLength);
    if (!clip.loop) to = std::clamp(to, 0.0, 1.0);
    time_ = to;
    // Read and cleared before events fire, because a handler that calls Play sets entered_ again
    // for the new state, and clearing it afterwards would lose that.
    const bool inclusiveStart = entered_;
    entered_ = false;

    // The pose comes first, so event handlers see the transforms and curve values of the new time.
    ApplyPose(state);
    FireEvents(state, from, to, inclusiveStart);
}

void Animator::ApplyPose(const AnimatorState& state) {
    const AnimationClip& clip = state.clip;
    // Keeps the fraction within the pass: 1.15 becomes 0.15, and -0.25 in reverse playback becomes
    // 0.75.
    const double wrapped = clip.loop ? time_ - std::floor(time_) : time_;
    const auto t = static_cast<float>(wrapped);
    for (size_t i = 0; i < clip.tracks.size() && i < targets_.size(); ++i) {
        Transform* target = targets_[i].Get();
        if (!target) continue;
        const TransformTrack& track = clip.tracks[i];
        const Vector3 v = track.Evaluate(t);
        switch (track.property) {
            case TrackProperty::LocalPosition:
                target->SetLocalPosition(v);
                break;
            case TrackProperty::LocalRotation:
                target->SetLocalEulerAngles(v);
                break;
            case TrackProperty::LocalScale:
                target->SetLocalScale(v);
                break;
        }
    }
    // Curves overwrite their parameters on each evaluated frame, replacing what a setter wrote.
    // Transitions were already tested this frame, so they see these values in the next one.
    for (const auto& curve : clip.curves)
        Write(curve.parameter, AnimatorParameterType::Float, curve.Evaluate(t));
}

void Animator::FireEvents(const AnimatorState& state, double from, double to, bool inclusiveStart) {
    const auto& events = state.clip.events;
    // Without movement there is nothing to cross, except on the first frame of a state, when an
    // event exactly at its start is still due.
    if (events.empty() || (from == to && !inclusiveStart)) return;
    const uint64_t generation = generation_;
    // An animator evaluated while already disabled still fires its events; only becoming disabled
    // during the sweep stops it.
    const bool wasLive = isActiveAndEnabled();
    // Stops the sweep once a handler has moved the animator on (jumped, swapped, disabled).
    auto fire = [&](const AnimationEvent& e) {
        if (!gameObject().SendMessage(e.function))
            Log::Warning("Animator on '" + name() + "': animation event \"" + e.function +
                         "\" has no receiver");
        return IsAlive() && generation_ == generation && bound_ == controller_.get() &&
               (!wasLive || isActiveAndEnabled());
    };
    // Each pass k of a looping clip holds the event times k + e.time; a clip that does not loop
    // has the one pass 0.
    const bool forward = to >= from;
    const bool loop = state.clip.loop;
    // Moving from 0.9 to 1.2 covers passes 0 and 1, so events at 0.95 and 0.1 fire at 0.95 and
    // 1.1. In reverse the bounds swap, keeping firstPass the lower one.
    const auto firstPass = loop ? static_cast<int64_t>(std::floor(forward ? from : to)) : 0;
    const auto lastPass = loop ? static_cast<int64_t>(std::floor(forward ? to : from)) : 0;
    if (forward) {
        for (int64_t k = firstPass; k <= lastPass; ++k)
            for (const auto& e : events) {
                const double at = static_cast<double>(k) + e.time;
                // The start is excluded and the end included, so an event exactly on a frame's end
                // time fires then and not again in the next frame.
                const bool after = at > from || (inclusiveStart && at == from);
                if (after && at <= to && !fire(e)) return;
            }
    } else {
        // Reverse playback walks passes and events backwards, so they fire in the order the time
        // crosses them.
        for (int64_t k = lastPass; k >= firstPass; --k)
            for (auto it = events.rbegin(); it != events.rend(); ++it) {
                const double at = static_cast<double>(k) + it->time;
                const bool before = at < from || (inclusiveStart && at == from);
                if (before && at >= to && !fire(*it)) return;
            }
    }
}

}  // namespace engine
