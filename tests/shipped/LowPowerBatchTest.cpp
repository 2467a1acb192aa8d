// What low power leaves out of a fight frame's 3D batch on the shipped content: the contact
// shadows of small pieces and every other particle, while the fighters keep their shadows and
// the hit sparks still show.
#include <gtest/gtest.h>

#include "app/render/SceneBatch.h"
#include "platform/camera/Camera.h"
#include "support/FightView.h"

namespace {

TEST(LowPowerBatch, AFightFrameKeepsFewerShadowsAndHalfTheParticles) {
    testing_support::BotFight fight(6);
    ASSERT_TRUE(fight.ready());
    app::SceneBatch normal, reduced;
    reduced.reduced = true;
    size_t shadows[2] = {0, 0}, particles[2] = {0, 0};
    int framesWithSparks = 0, framesUngrounded = 0;
    fight.Fight([&](AiController&, AiController&) {
        const engine::Camera* camera = engine::Camera::main();
        ASSERT_NE(camera, nullptr);
        normal.Gather(camera->aspect());
        reduced.Gather(camera->aspect());
        shadows[0] += normal.shadowVertices.size();
        shadows[1] += reduced.shadowVertices.size();
        particles[0] += normal.particleVertices.size();
        particles[1] += reduced.particleVertices.size();
        if (!normal.particleVertices.empty()) {
            ++framesWithSparks;
            EXPECT_FALSE(reduced.particleVertices.empty()) << "the sparks are gone";
        }
        if (!normal.shadowVertices.empty() && reduced.shadowVertices.empty()) ++framesUngrounded;
    });
    ASSERT_GT(framesWithSparks, 0) << "no hit spark to thin out";
    EXPECT_LT(shadows[1], shadows[0]);
    EXPECT_EQ(framesUngrounded, 0) << "frames where low power dropped every shadow";
    // Every other particle of each system: half, rounded up per system and frame.
    EXPECT_LE(particles[1] * 2, particles[0] + particles[0] / 10);
    EXPECT_GE(particles[1] * 2, particles[0]);
}

}  // namespace
