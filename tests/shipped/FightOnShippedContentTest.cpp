// A level-1 fight on the shipped content, watched frame by frame as a player would see it.
#include <gtest/gtest.h>

#include "support/LevelPlay.h"

using testing_support::FightResult;
using testing_support::LevelPlay;
using testing_support::Placement;
using testing_support::Steer;

namespace {

class FightOnShippedContentTest : public testing_support::FreshInstallTest {};

TEST_F(FightOnShippedContentTest, TheTutorialBuildFightsToAnEnd) {
    LevelPlay play(1);
    ASSERT_TRUE(play.ChooseBody(1));
    for (const Placement& p : {Placement{"TigerLegs", false, 0}, Placement{"RabbitLegs", false, 1},
                               Placement{"TigerHead", true, 0}})
        ASSERT_TRUE(play.Craft(p)) << p.asset;
    const FightResult r = play.Fight(Steer::Key);
    EXPECT_TRUE(r.playerDied || r.opponentDied) << "after " << r.seconds << " s";
}

}  // namespace
