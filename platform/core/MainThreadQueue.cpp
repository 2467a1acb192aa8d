#include "platform/core/MainThreadQueue.h"

#include "platform/core/Engine.h"
#include "platform/log/Log.h"

namespace engine {

void MainThreadQueue::Post(std::function<void()> fn) {
    if (!fn) return;
    std::lock_guard lock(mutex_);
    queue_.push_back(std::move(fn));
}

void MainThreadQueue::Drain() {
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(mutex_);
        batch.swap(queue_);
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
