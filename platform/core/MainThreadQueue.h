#pragma once
// Callbacks handed to the main thread. Network and service stand-ins, like the real SDKs they
// replace, may finish work on any thread; game code must only ever run on the main one. They
// Post here, and the engine drains the queue once per frame, right after input is sampled.
//
// Posts made during a drain wait for the next frame, so a callback that posts again cannot
// starve the frame. Holders keep the queue by shared_ptr: a worker that outlives its engine
// posts into a queue nobody drains, never into freed memory.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
  public:
    // Safe from any thread.
    void Post(std::function<void()> fn);
    // Runs, in order, what was posted before this call. Main thread only.
    void Drain();
    size_t pending() const;

    // The current engine's queue; null without an engine.
    static std::shared_ptr<MainThreadQueue> Current();
    // Posts to the current engine's queue (dropped, with an error line, when there is none).
    static void PostToMain(std::function<void()> fn);

  private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> queue_;
    std::atomic<bool> posted_{false};  // queue_ may hold something
};

}  // namespace engine
