#pragma once
// Waiting routines: C++20 coroutines owned by a behaviour and resumed by the frame loop.
//
//   Routine Blink() {
//       co_await WaitForSeconds{0.4f};     // game time; stalls while the time scale is 0
//       co_await WaitForSecondsRealtime{1};  // the unscaled clock
//       co_await NextFrame{};
//       co_await WaitForFixedUpdate{};     // after the next physics step
//       co_await WaitUntil{[&] { return ready; }};
//       co_await Other();                  // runs Other to its end, then continues here
//   }
//   StartCoroutine(Blink());
//
// A routine runs synchronously up to its first wait when started. Time waits are checked once a
// frame after the frame updates, so a wait never ends in the frame it began.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

struct WaitForSeconds {
    float seconds;
};
struct WaitForSecondsRealtime {
    float seconds;
};
struct NextFrame {};
struct WaitForFixedUpdate {};
struct WaitUntil {
    std::function<bool()> condition;
};
struct WaitWhile {
    std::function<bool()> condition;
};

enum class WaitKind { None, NextFrame, GameSeconds, RealSeconds, FixedStep, Until, Child };

class Routine {
  public:
    struct promise_type {
        WaitKind kind = WaitKind::None;
        double resumeAt = 0;     // seconds on the game or real clock
        int64_t sinceFrame = 0;  // frame count when the wait began
        int64_t sinceFixed = 0;  // fixed step count when the wait began
        std::function<bool()> condition;
        std::coroutine_handle<promise_type> child;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        // Game logic throws no exceptions; one escaping a routine is a programming error.
        void unhandled_exception() { std::terminate(); }

        std::suspend_always await_transform(WaitForSeconds w);
        std::suspend_always await_transform(WaitForSecondsRealtime w);
        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(WaitForFixedUpdate);
        std::suspend_always await_transform(WaitUntil w);
        std::suspend_always await_transform(WaitWhile w);
        std::suspend_always await_transform(Routine&& child);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Release();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Release(); }

    bool valid() const { return static_cast<bool>(handle_); }
    // Hands the coroutine frame over to the scheduler.
    Handle Take() { return std::exchange(handle_, {}); }

  private:
    explicit Routine(Handle h) : handle_(h) {}
    void Release() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Identifies one started routine, for StopCoroutine. Zero means none.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

}  // namespace engine
