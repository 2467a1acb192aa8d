// The fight camera on the shipped content: over whole bot fights on early, middle and late
// levels and a boss, both fighters' drawn pieces stay inside the view, roughly in its middle.
#include <gtest/gtest.h>

#include <cstdio>

#include "support/FightView.h"

using testing_support::BotFight;
using testing_support::CameraFigures;

namespace {

struct CameraCase {
    int level;
    const char* what;
};

class FightCameraTest : public ::testing::TestWithParam<CameraCase> {};

TEST_P(FightCameraTest, BothFightersStayInViewAndCentred) {
    const CameraCase c = GetParam();
    BotFight fight(c.level);
    ASSERT_TRUE(fight.ready()) << "the bot did not reach the fight of level " << c.level;
    CameraFigures figures;
    const bool ended = fight.Fight([&](AiController& player, AiController& opponent) {
        const engine::Camera* camera = engine::Camera::main();
        ASSERT_NE(camera, nullptr);
        figures.Count(testing_support::PlayerInView(*camera, player),
                      testing_support::OpponentInView(*camera, opponent));
    });
    EXPECT_TRUE(ended) << "level " << c.level << ": nobody died";
    ASSERT_GT(figures.frames, 0);
    std::printf(
        "level %d (%s): %d frames, both in view %.1f %%, opponent lost %.1f %%, "
        "centre y player %.2f opponent %.2f, pair centre x %.2f\n",
        c.level, c.what, figures.frames, 100 * figures.InViewShare(),
        100.0 * figures.opponentLost / figures.frames, figures.MeanPlayerY(),
        figures.MeanOpponentY(), figures.MeanPairX());
    // A frame or two of a hard knock-back may clip an edge; losing a fighter for longer may not.
    EXPECT_GE(figures.InViewShare(), 0.95) << "level " << c.level;
    for (double y : {figures.MeanPlayerY(), figures.MeanOpponentY()}) {
        EXPECT_GT(y, 0.3) << "level " << c.level << ": fighters sit low with sky above";
        EXPECT_LT(y, 0.7) << "level " << c.level;
    }
    EXPECT_GT(figures.MeanPairX(), 0.35) << "level " << c.level;
    EXPECT_LT(figures.MeanPairX(), 0.65) << "level " << c.level;
}

INSTANTIATE_TEST_SUITE_P(Levels, FightCameraTest,
                         ::testing::Values(CameraCase{2, "early"}, CameraCase{10, "boss"},
                                           CameraCase{27, "middle"}, CameraCase{46, "late"},
                                           CameraCase{60, "last boss"}),
                         [](const auto& p) { return "Level" + std::to_string(p.param.level); });

}  // namespace
