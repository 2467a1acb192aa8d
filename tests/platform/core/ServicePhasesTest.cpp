// A service hears only the phases it names, from the frame it is made in (during another
// service's phase), beside services that take part in none.
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/EngineService.h"

using engine::FramePhase;

namespace {

struct Heard {
    std::vector<FramePhase> phases;
};

class LateService final : public engine::EngineService {
  public:
    Heard heard;
    void OnPhase(FramePhase phase, float) override { heard.phases.push_back(phase); }
    unsigned Phases() const override { return engine::PhaseBit(FramePhase::AfterLateUpdate); }
};

class MakesLate final : public engine::EngineService {
  public:
    void OnPhase(FramePhase phase, float) override {
        if (phase == FramePhase::FrameTweens) engine::Engine::Current().Service<LateService>();
    }
};

class Silent final : public engine::EngineService {};

TEST(ServicePhases, AServiceHearsOnlyItsPhasesFromTheFrameItIsMade) {
    engine::Engine e;
    e.Service<Silent>();
    e.Service<MakesLate>();
    e.Tick(0.02);  // one fixed step: every phase runs
    const Heard& heard = e.Service<LateService>().heard;
    EXPECT_EQ(heard.phases, (std::vector<FramePhase>{FramePhase::AfterLateUpdate}));
    e.Tick(0.02);
    EXPECT_EQ(heard.phases.size(), 2u);
}

}  // namespace
