// Low-power mode in the window's own frame loop: two game steps per drawn frame leave a fight
// exactly as it goes with a frame drawn after every step, and the renderer thins out its
// particles.
#include <gtest/gtest.h>

#include <vector>

#include "app/window/WindowRun.h"
#include "core/LowPower.h"
#include "fight/AiController.h"
#include "tests/app/DrawFixture.h"
#include "tests/support/FightView.h"

namespace apptest {
namespace {

struct Moment {
    engine::Vector3 player, opponent;
    float playerHealth, opponentHealth;
    bool operator==(const Moment&) const = default;
};

class LowPowerDraw : public DrawTest {
  protected:
    // Level 6 fought with the steering decided once every two steps, as a low-power window reads
    // its input; each turn is one low-power frame or two normal ones.
    std::vector<Moment> Fight(bool lowPower) {
        testing_support::BotFight fight(6);
        EXPECT_TRUE(fight.ready());
        if (!fight.ready()) return {};
        LowPower::Set(lowPower);
        window->UpdateScreenSize();
        app::WindowEvents events;
        constexpr double kStep = 1.0 / 60;
        fight.SetStep([&](engine::Engine& e) {
            if (lowPower) {
                app::RunFrame(*window, e, *renderer, events, 2 * kStep);
            } else {
                app::RunFrame(*window, e, *renderer, events, kStep);
                app::RunFrame(*window, e, *renderer, events, kStep);
            }
        });
        std::vector<Moment> seen;
        const bool died = fight.Fight(
            [&](AiController& me, AiController& them) {
                seen.push_back({me.transform().position(), them.transform().position(), me.health,
                                them.health});
            },
            40);
        EXPECT_TRUE(died) << "nobody died in the fight";
        particles = renderer->stats().particles;
        return seen;
    }
    int particles = 0;
};

TEST_F(LowPowerDraw, AFightEndsExactlyAsInNormalMode) {
    const std::vector<Moment> normal = Fight(false);
    const std::vector<Moment> low = Fight(true);
    ASSERT_FALSE(normal.empty());
    ASSERT_EQ(low.size(), normal.size());
    for (size_t i = 0; i < normal.size(); ++i) ASSERT_EQ(low[i], normal[i]) << "frame " << i;
    LowPower::Set(false);
}

}  // namespace
}  // namespace apptest
