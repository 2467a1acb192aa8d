// The routine scheduler: waiting routines and delayed calls owned by behaviours.
#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"

namespace engine {
namespace {

// Both parameters live in the coroutine frame, so the action stays valid until it is called,
// however long the wait. A delay of 0 still waits for a later frame, because ResumeRoutines wants
// the frame count to have moved on.
Routine DelayedCall(float delay, std::function<void()> action) {
    co_await WaitForSeconds{delay};
    action();
}

// The next wait is measured from the moment the action returns, not from when the call was due, so
// lateness adds up: with a repeat of 0.5, a call made at 1.02 is next due at 1.52, not 1.5. The
// loop has no exit of its own and ends when the entry is stopped.
Routine RepeatingCall(float delay, float repeat, std::function<void()> action) {
    co_await WaitForSeconds{delay};
    for (;;) {
        action();
        co_await WaitForSeconds{repeat};
    }
}

// Runs while the co_await expression is evaluated, so the wait is fully described by the time
// resume() returns to the scheduler. Both counters are stored whatever the kind, and the old
// condition is dropped so that its captures don't outlive their wait. The timed overloads set
// resumeAt afterwards.
void BeginWait(Routine::promise_type& p, WaitKind kind) {
    const TimeState& t = Engine::Current().time();
    p.kind = kind;
    p.sinceFrame = t.frameCount;
    p.sinceFixed = t.fixedStepCount;
    p.condition = nullptr;
}

}  // namespace

// ---- awaitables

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
    BeginWait(*this, WaitKind::GameSeconds);
    resumeAt = Engine::Current().time().time + w.seconds;
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    BeginWait(*this, WaitKind::RealSeconds);
    resumeAt = Engine::Current().time().unscaledTime + w.seconds;
    return {};
}
std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    BeginWait(*this, WaitKind::NextFrame);
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitForFixedUpdate) {
    BeginWait(*this, WaitKind::FixedStep);
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitUntil w) {
    BeginWait(*this, WaitKind::Until);
    condition = std::move(w.condition);
    return {};
}
std::suspend_always Routine::promise_type::await_transform(WaitWhile w) {
    BeginWait(*this, WaitKind::Until);
    // Stored as a negated Until, which leaves ResumeRoutines one kind of condition to poll.
    condition = [c = std::move(w.condition)] { return !c(); };
    return {};
}
std::suspend_always Routine::promise_type::await_transform(Routine&& nested) {
    BeginWait(*this, WaitKind::Child);
    // Taking the handle keeps the nested frame alive: the awaited Routine is often a temporary
    // whose destructor would otherwise destroy it. AdvanceRoutine moves the handle on to the
    // entry's stack.
    child = nested.Take();
    return {};
}

// ---- Behaviour forwards

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
    return Engine::Current().StartRoutine(*this, std::move(routine), false);
}
void Behaviour::StopCoroutine(RoutineHandle handle) {
    Engine::Current().StopRoutine(handle);
}
void Behaviour::StopAllCoroutines() {
    Engine::Current().StopRoutinesOf(*this);
}
RoutineHandle Behaviour::Invoke(std::function<void()> action, float delaySeconds) {
    // The true marks the entry as an invoke, which is how CancelInvoke and IsInvoking tell it from
    // a coroutine.
    return Engine::Current().StartRoutine(*this, DelayedCall(delaySeconds, std::move(action)),
                                          true);
}
RoutineHandle Behaviour::InvokeRepeating(std::function<void()> action, float delaySeconds,
                                         float repeatSeconds) {
    // A negative repeat becomes 0, which calls the action once per frame after the first delay.
    return Engine::Current().StartRoutine(
        *this, RepeatingCall(delaySeconds, std::max(repeatSeconds, 0.0f), std::move(action)), true);
}
void Behaviour::CancelInvoke() {
    Engine::Current().StopRoutinesOf(*this, true);
}
bool Behaviour::IsInvoking() const {
    return Engine::Current().HasInvokes(*this);
}

// ---- scheduler

RoutineHandle Engine::StartRoutine(Behaviour& owner, Routine routine, bool isInvoke) {
    if (!routine.valid()) return {};
    // When the start is refused, the local Routine still owns the frame and destroys it on return,
    // so the body never runs.
    if (!owner.IsAlive() || !owner.gameObject().activeInHierarchy()) {
        Log::Warning("a routine cannot start on '" + owner.name() +
                     "' because the object is inactive");
        return {};
    }
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = nextRoutineId_++;
    entry->owner = &owner;
    entry->ownerLife = owner.life();
    entry->stack.push_back(routine.Take());
    entry->isInvoke = isInvoke;
    // The entry sits on the heap, so this pointer holds even if the routine starts others during
    // its first run and the vector reallocates.
    RoutineEntry* raw = entry.get();
    routines_.push_back(std::move(entry));
    // The first run happens before the caller has the handle, so the returned id may belong to a
    // routine that has already finished.
    AdvanceRoutine(*raw);
    return {raw->id};
}

// The stack holds the started routine at the bottom and the innermost awaited child on top; only
// the top is resumed. If A awaits B, A suspends with kind Child, B is pushed and run, and when B
// finishes A goes on within the same call. The loop ends at a real wait or when the entry is
// stopped; false means stopped.
bool Engine::AdvanceRoutine(RoutineEntry& entry) {
    // A running routine may start another, which enters this method again; the previous value is
    // put back at the end.
    RoutineEntry* outer = runningRoutine_;
    runningRoutine_ = &entry;
    while (!entry.stopped && !entry.stack.empty()) {
        Routine::Handle top = entry.stack.back();
        top.resume();
        // The routine may have stopped itself while running. Its frames stay on the stack for
        // CompactRoutines to destroy.
        if (entry.stopped) break;
        if (top.done()) {
            // final_suspend keeps a finished frame in existence, so it has to be destroyed by
            // hand.
            top.destroy();
            entry.stack.pop_back();
            if (entry.stack.empty()) entry.stopped = true;
            continue;  // the awaiting parent goes on at once
        }
        auto& p = top.promise();
        if (p.kind == WaitKind::Child) {
            // Emptying p.child leaves the stack as the single owner of the child's frame. An empty
            // child pushes nothing, and the parent resumes at once.
            Routine::Handle child = std::exchange(p.child, {});
            p.kind = WaitKind::None;
            if (child) entry.stack.push_back(child);
            continue;
        }
        break;
    }
    runningRoutine_ = outer;
    return !entry.stopped;
}

void Engine::ResumeRoutines(bool fixedStep) {
    // Routines started during this pass have already run to their first wait, so the pass stops at
    // the old count. Indexing is needed because the vector may grow meanwhile.
    const size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineEntry& e = *routines_[i];
        if (e.stopped || e.stack.empty()) continue;
        // ownerLife can still be asked after the owner is destroyed, whereas the owner pointer
        // can't be followed then.
        if (!e.ownerLife->alive) {
            e.stopped = true;
            continue;
        }
        const auto& p = e.stack.back().promise();
        bool due = false;
        if (fixedStep) {
            due = p.kind == WaitKind::FixedStep && time_.fixedStepCount > p.sinceFixed;
        } else if (time_.frameCount > p.sinceFrame) {
            switch (p.kind) {
                case WaitKind::NextFrame:
                    due = true;
                    break;
                case WaitKind::GameSeconds:
                    // The tolerance absorbs rounding in summed deltas: ten steps of 0.1 add up to
                    // 0.9999999999999999, which still meets a resumeAt of 1.
                    due = time_.time + 1e-9 >= p.resumeAt;
                    break;
                case WaitKind::RealSeconds:
                    due = time_.unscaledTime + 1e-9 >= p.resumeAt;
                    break;
                case WaitKind::Until:
                    // An empty condition counts as met, so the routine doesn't wait forever.
                    due = !p.condition || p.condition();
                    break;
                default:
                    break;
            }
        }
        if (due) AdvanceRoutine(e);
    }
}

void Engine::StopRoutine(RoutineHandle handle) {
    if (!handle) return;
    // Stopping only marks the entry, since its frame may be the one executing this call and the
    // list may be in the middle of a pass.
    for (auto& e : routines_)
        if (e->id == handle.id) e->stopped = true;
}

void Engine::StopRoutinesOf(const Behaviour& owner, bool invokesOnly) {
    for (auto& e : routines_)
        if (e->owner == &owner && (!invokesOnly || e->isInvoke)) e->stopped = true;
}

bool Engine::HasInvokes(const Behaviour& owner) const {
    return std::any_of(routines_.begin(), routines_.end(), [&](const auto& e) {
        return e->owner == &owner && e->isInvoke && !e->stopped;
    });
}

int Engine::runningRoutineCount() const {
    return static_cast<int>(std::count_if(routines_.begin(), routines_.end(),
                                          [](const auto& e) { return !e->stopped; }));
}

// Frees the entries that were marked as stopped. The running routine is kept, as its frame is
// still in use.
void Engine::CompactRoutines() {
    std::erase_if(routines_, [this](const std::unique_ptr<RoutineEntry>& e) {
        if (!e->stopped || e.get() == runningRoutine_) return false;
        // Children go before the parents awaiting them, because a child may refer to its parent's
        // locals.
        for (auto it = e->stack.rbegin(); it != e->stack.rend(); ++it) it->destroy();
        return true;
    });
}

}  // namespace engine
