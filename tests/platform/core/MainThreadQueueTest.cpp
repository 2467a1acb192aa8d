/*
 * Checks work that is put off until a later frame: callbacks posted to the main thread queue,
 * timers, and the virtual clock they run beside. The tests queue something, step the engine by
 * known amounts and look at what has run by then. Scaled game time is set to zero in the clock and
 * timer tests, which shows that both go on without it.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/sdk/ServiceTimers.h"
#include "platform/time/UtcClock.h"

namespace {

TEST(MainThreadQueue, WorkerPostsRunOnTheMainThreadInOrderAtTheNextDrain) {
    engine::Engine e;
    const auto mainId = std::this_thread::get_id();
    std::vector<int> order;
    std::vector<std::thread::id> ranOn;
    // The worker holds the queue by shared pointer and never touches the vectors itself. The
    // posted callbacks do that during Step on this thread, so no lock is needed, but the vectors
    // must outlive that Step.
    std::thread worker([queue = e.mainThreadQueue(), &order, &ranOn] {
        for (int i = 0; i < 3; ++i)
            queue->Post([i, &order, &ranOn] {
                order.push_back(i);
                ranOn.push_back(std::this_thread::get_id());
            });
    });
    // Joining first guarantees that all three posts are queued before the frame that drains them.
    worker.join();
    EXPECT_TRUE(order.empty()) << "a post must not run inside the call that made it";
    e.Step();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    for (auto id : ranOn) EXPECT_EQ(id, mainId);
}

TEST(MainThreadQueue, APostMadeDuringADrainWaitsForTheNextFrame) {
    engine::Engine e;
    int second = 0;
    // The outer callback posts again while the queue is being drained; running that in the same
    // drain could keep a frame from ending if a callback reposts itself.
    engine::MainThreadQueue::PostToMain(
        [&] { engine::MainThreadQueue::PostToMain([&] { ++second; }); });
    e.Step();
    EXPECT_EQ(second, 0);
    e.Step();
    EXPECT_EQ(second, 1);
}

TEST(MainThreadQueue, AWorkerOutlivingItsEngineDoesNotTouchFreedMemory) {
    std::shared_ptr<engine::MainThreadQueue> kept;
    {
        engine::Engine e;
        kept = e.mainThreadQueue();
    }
    // The engine is gone but the shared pointer keeps the queue alive. With nobody left to drain
    // it, the post simply stays pending.
    kept->Post([] {});
    EXPECT_EQ(kept->pending(), 1u);
}

TEST(UtcClock, VirtualClockRunsOnUnscaledTimeAndCanBeSet) {
    engine::Engine e;
    EXPECT_DOUBLE_EQ(engine::UtcClock::Now(), engine::UtcClock::kVirtualEpoch);
    engine::Time::SetTimeScale(0);
    e.Tick(2.5);
    EXPECT_DOUBLE_EQ(engine::UtcClock::Now(), engine::UtcClock::kVirtualEpoch + 2.5);
    engine::UtcClock::Set(1000);
    e.Tick(1.0);
    EXPECT_EQ(engine::UtcClock::NowSeconds(), 1001);
    EXPECT_EQ(engine::UtcClock::ToIso8601(engine::UtcClock::kVirtualEpoch + 5.25),
              "2027-01-01T00:00:05.250Z");
}

}  // namespace

namespace {

TEST(ServiceTimers, ADelayedCallbackRunsInTheFirstFrameThatReachesItsTime) {
    engine::Engine e;  // 60 frames per second
    std::vector<std::string> ran;
    engine::sdk::ServiceTimers::After(0.1, [&] { ran.push_back("b"); });
    // Due sooner than the timer registered before it, so it must run first: due time decides, not
    // registration order.
    engine::sdk::ServiceTimers::After(0.05, [&] { ran.push_back("a"); });
    engine::sdk::ServiceTimers::After(0, [&] { ran.push_back("now"); });
    engine::Time::SetTimeScale(0);  // a paused game does not hold up the network
    e.Step();
    EXPECT_EQ(ran, (std::vector<std::string>{"now"}));
    e.Step();
    EXPECT_EQ(ran.size(), 1u);
    e.Step();  // 3/60 s reaches 0.05 s
    EXPECT_EQ(ran.back(), "a");
    // Frames 4 and 5 reach only 5/60 s, about 0.083, so b must still wait.
    e.RunFrames(2);
    EXPECT_EQ(ran.size(), 2u);
    e.Step();  // 6/60 s reaches 0.1 s
    EXPECT_EQ(ran.back(), "b");
}

}  // namespace
