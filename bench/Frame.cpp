// One frame of a busy level: 1,000 behaviours with a trivial Update, 200 running tweens and 100
// waiting routines that resume every frame.
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"

namespace {

using namespace engine;

class Ticker final : public Behaviour {
    COMPONENT(Ticker)
  public:
    void Update() override { ++ticks; }
    Routine Loop() {
        for (;;) {
            ++resumes;
            co_await NextFrame{};
        }
    }
    int64_t ticks = 0;
    int64_t resumes = 0;
};

void BM_Frame(benchmark::State& state) {
    Engine engine;
    std::vector<Ticker*> tickers;
    for (int i = 0; i < 1000; ++i) {
        GameObject* go = GameObject::Create("ticker");
        tickers.push_back(go->AddComponent<Ticker>());
    }
    for (int i = 0; i < 100; ++i)
        tickers[static_cast<size_t>(i)]->StartCoroutine(tickers[static_cast<size_t>(i)]->Loop());
    for (int i = 0; i < 200; ++i) {
        Transform& t = tickers[static_cast<size_t>(i)]->transform();
        // Endless loops keep the count steady; a mix of kinds and update slots as in a fight.
        switch (i % 4) {
            case 0:
                Tweens::LocalMoveY(t, 2, 0.5f).SetLoops(-1, LoopType::Yoyo);
                break;
            case 1:
                Tweens::Scale(t, 1.2f, 0.7f).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::OutBack);
                break;
            case 2:
                Tweens::LocalRotate(t, {0, 0, 90}, 1.1f).SetLoops(-1, LoopType::Restart);
                break;
            default:
                Tweens::Move(t, {1, 2, 3}, 0.9f)
                    .SetLoops(-1, LoopType::Yoyo)
                    .SetUpdate(TweenUpdate::Fixed);
                break;
        }
    }
    engine.RunFrames(10);  // past every first frame
    for (auto _ : state) engine.Step();
    if (Tweens::ActiveCount() != 200 || engine.runningRoutineCount() != 100)
        state.SkipWithError("the workload did not stay running");
    state.counters["tweens"] = Tweens::ActiveCount();
    state.counters["routines"] = engine.runningRoutineCount();
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
