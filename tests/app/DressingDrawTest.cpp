// The level's dressing as the window draws it: the cloud banks over a fight, and the wind debug
// view recolouring the swaying trees and grass. Set CHIMERA_TEST_SHOTS to keep the frames.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "dressing/CloudsVolume.h"
#include "dressing/EnvironmentManager.h"
#include "platform/core/GameObject.h"
#include "tests/app/DrawFixture.h"
#include "tests/support/FightView.h"

namespace apptest {
namespace {

class DressingDraw : public DrawTest {
  protected:
    // Pixels of the upper half that differ between two frames.
    int ChangedInUpperHalf(const std::vector<uint8_t>& before) const {
        int n = 0;
        for (int y = height / 2; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const size_t i = (static_cast<size_t>(y) * width + x) * 4;
                int d = 0;
                for (size_t c = 0; c < 3; ++c) d += std::abs(pixels[i + c] - before[i + c]);
                if (d > 24) ++n;
            }
        return n;
    }
};

TEST_F(DressingDraw, CloudBanksShowOverTheFight) {
    testing_support::BotFight fight(6);
    ASSERT_TRUE(fight.ready());
    window->UpdateScreenSize();
    fight.Fight([](AiController&, AiController&) {}, 2.0);
    const auto volumes = engine::GameObject::FindObjectsOfType<CloudsVolume>();
    ASSERT_FALSE(volumes.empty());
    Draw();
    const std::vector<uint8_t> withClouds = pixels;

    for (CloudsVolume* v : volumes) v->SetEnabled(false);
    engine::Engine::Current().Step();
    Draw();
    EXPECT_GT(ChangedInUpperHalf(withClouds), width * height / 50);
}

TEST_F(DressingDraw, TheWindDebugViewRecoloursTheSwayingScenery) {
    testing_support::BotFight fight(6);
    ASSERT_TRUE(fight.ready());
    window->UpdateScreenSize();
    fight.Fight([](AiController&, AiController&) {}, 1.0);
    engine::Engine& e = engine::Engine::Current();
    engine::Time::SetTimeScale(0);  // the same pose in both frames: only the debug view may differ
    e.Step();
    Draw();
    const std::vector<uint8_t> plain = pixels;

    ASSERT_TRUE(EnvironmentManager::ToggleDebugView());
    e.Step();
    Draw();
    int tinted = 0;
    for (size_t i = 0; i < pixels.size(); i += 4) {
        const int r = pixels[i], g = pixels[i + 1], b = pixels[i + 2];
        const int pr = plain[i], pg = plain[i + 1], pb = plain[i + 2];
        if (std::abs(r - pr) + std::abs(g - pg) + std::abs(b - pb) > 60 && (b > g || r > g))
            ++tinted;
    }
    EXPECT_GT(tinted, 500);
}

}  // namespace
}  // namespace apptest
