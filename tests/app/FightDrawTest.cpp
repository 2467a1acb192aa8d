// A bot fight on the shipped content, drawn the way `chimera` draws it: the health bars over
// the fighters show in the window. Set CHIMERA_TEST_SHOTS to keep the frame.
#include <gtest/gtest.h>

#include <cstdlib>

#include "fight/HealthBar.h"
#include "platform/core/GameObject.h"
#include "tests/app/DrawFixture.h"
#include "tests/support/FightView.h"

namespace apptest {
namespace {

class FightDraw : public DrawTest {};

TEST_F(FightDraw, HealthBarsShowOverBothFighters) {
    testing_support::BotFight fight(6);
    ASSERT_TRUE(fight.ready());
    window->UpdateScreenSize();
    int frames = 0;
    fight.Fight([&](AiController&, AiController&) { ++frames; }, 3.0);
    ASSERT_GT(frames, 0);
    Draw();
    // The fill of each bar, drawn where its object projects.
    const engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    int bars = 0;
    for (HealthBar* bar : engine::GameObject::FindObjectsOfType<HealthBar>()) {
        if (!bar->fillAmount) continue;
        ++bars;
        const engine::Vector3 at = camera->WorldToViewportPoint(bar->transform().position());
        ASSERT_GT(at.z, 0);
        int green = 0;
        const int cx = static_cast<int>(at.x * static_cast<float>(width));
        const int cy = static_cast<int>(at.y * static_cast<float>(height));
        for (int y = std::max(0, cy - 12); y < std::min(height, cy + 12); ++y)
            for (int x = std::max(0, cx - 40); x < std::min(width, cx + 40); ++x) {
                const Pixel p = At(x, y);
                if (p.g > p.r + 40 && p.g > p.b + 40) ++green;
            }
        EXPECT_GT(green, 20) << bar->gameObject().name << " at " << cx << "," << cy;
    }
    EXPECT_EQ(bars, 2);
}

}  // namespace
}  // namespace apptest
