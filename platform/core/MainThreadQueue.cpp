#include "platform/core/MainThreadQueue.h"

#include "platform/core/Engine.h"
#include "platform/log/Log.h"

namespace engine {

void MainThreadQueue::Post(std::function<void()> fn) {
    if (!fn) return;
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(fn));
    posted_.store(true, std::memory_order_release);
}

void MainThreadQueue::Drain() {
    // Most frames find it empty: no lock for those. A post racing this look is drained next
    // frame, as one made during the drain is.
    if (!posted_.load(std::memory_order_acquire)) return;
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(queue_);
        posted_.store(false, std::memory_order_relaxed);
    }
    for (auto& fn : batch) fn();
}

size_t MainThreadQueue::pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

std::shared_ptr<MainThreadQueue> MainThreadQueue::Current() {
    Engine* e = Engine::TryCurrent();
    return e ? e->mainThreadQueue() : nullptr;
}

void MainThreadQueue::PostToMain(std::function<void()> fn) {
    if (auto queue = Current())
        queue->Post(std::move(fn));
    else
        Log::Error("MainThreadQueue: no engine to deliver a callback to; it is dropped");
}

}  // namespace engine
