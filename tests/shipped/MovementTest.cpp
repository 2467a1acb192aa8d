// How the fighters of the shipped content move: winged creatures fly, frog-legged ones hop, the
// crafted body's own torso fights with its creature, and nobody ends below the ground. Levels are
// played by the bot up to the fight (with a forced build where the case needs one), then fought
// holding the arrow key towards the opponent, as a player would.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "app/Bot.h"
#include "app/Sim.h"
#include "core/GameManager.h"
#include "crafting/CraftDragController.h"
#include "creature/Body.h"
#include "creature/RagdollHolder.h"
#include "fight/AiController.h"
#include "fight/WarController.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/physics/Collider.h"
#include "support/FightView.h"

namespace {

using engine::GameObject;
using engine::Vector3;
using testing_support::BotFight;

// The lowest point of the physical pieces in or below `root` (the ground's top is at height 0).
// Drawn details such as paws stick out of their piece's collider by up to a fifth of a metre;
// the colliders are what stands on the ground.
float Lowest(GameObject& root) {
    float lowest = std::numeric_limits<float>::max();
    for (engine::Collider* c : root.GetComponentsInChildren<engine::Collider>())
        if (c->enabled() && !c->isTrigger) lowest = std::min(lowest, c->bounds().min().y);
    return lowest;
}

// The player's creature is its fighter and whatever is left of the crafted body it was made from.
float LowestOfPlayer(AiController& player) {
    float lowest = Lowest(player.gameObject());
    if (CraftDragController* drag = CraftDragController::Instance.Get(); drag && drag->body)
        lowest = std::min(lowest, Lowest(drag->body->gameObject()));
    return lowest;
}

// Rises of a height that go up at least `least` above the lowest point before them and come
// back down by as much: the hops of a hopping fighter, as heights.
std::vector<float> Bounces(const std::vector<float>& ys, float least) {
    std::vector<float> hops;
    float low = std::numeric_limits<float>::max(), high = std::numeric_limits<float>::lowest();
    bool rising = true;
    for (float y : ys) {
        if (rising) {
            low = std::min(low, y);
            high = std::max(high, y);
            if (high - low >= least && y <= high - least) {
                hops.push_back(high - low);
                rising = false;
                low = y;
            }
        } else if (y < low) {
            low = y;
        } else if (y > low + 0.05f) {
            rising = true;
            high = y;
        }
    }
    return hops;
}

class MovementTest : public ::testing::Test {};

enum class Mover { Player, Opponent };
enum class Motion { Flies, Hops };

struct MoveCase {
    const char* name;
    int level;
    std::optional<app::Build> build;
    Mover who;
    Motion motion;
};

// Wings and frog legs change how a creature moves, for the player's creature and the opponents
// alike; no behaviour drives an animator parameter its controller does not declare.
TEST_F(MovementTest, WingedCreaturesFlyAndFrogLeggedOnesHop) {
    const MoveCase cases[] = {
        {"player with eagle wings", 6, app::Build{"Giraffe", {"EagleWing", "TigerHead"}},
         Mover::Player, Motion::Flies},
        {"player with frog legs", 9, app::Build{"Giraffe", {"FrogLegs", "TigerHead"}},
         Mover::Player, Motion::Hops},
        {"SkyQueen", 10, std::nullopt, Mover::Opponent, Motion::Flies},
        {"Hopper", 16, std::nullopt, Mover::Opponent, Motion::Hops},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::LogCapture log;
        BotFight fight(c.level, c.build);
        ASSERT_TRUE(fight.ready());
        std::vector<float> ys;
        float lowest = std::numeric_limits<float>::max(), otherLowest = lowest;
        fight.Fight(
            [&](AiController& me, AiController& them) {
                const double t = fight.FoughtSeconds();
                AiController& mover = c.who == Mover::Player ? me : them;
                AiController& other = c.who == Mover::Player ? them : me;
                ys.push_back(mover.transform().position().y);
                // the first seconds lift a flier off the ground
                if (t < 2.5) return;
                lowest = std::min(lowest, c.who == Mover::Player ? LowestOfPlayer(me)
                                                                 : Lowest(them.gameObject()));
                otherLowest =
                    std::min(otherLowest, c.who == Mover::Player ? Lowest(other.gameObject())
                                                                 : LowestOfPlayer(other));
            },
            20);
        ASSERT_GT(ys.size(), 150u) << "the fight ended at once";
        const auto [low, high] = std::minmax_element(ys.begin(), ys.end());
        const std::vector<float> hops = Bounces(ys, 0.5f);
        std::printf("%s: lowest point %.2f (the other fighter %.2f), height %.2f..%.2f, %zu hops",
                    c.name, lowest, otherLowest, *low, *high, hops.size());
        for (float h : hops) std::printf(" %.2f", h);
        std::printf("\n");
        if (c.motion == Motion::Flies) {
            EXPECT_GT(lowest, 0.3f);
            EXPECT_TRUE(hops.empty());
        } else {
            EXPECT_GE(hops.size(), 2u);
        }
        for (const std::string& line : log.Messages())
            EXPECT_EQ(line.find("declares no parameter"), std::string::npos) << line;
    }
}

// A dead fighter rolls over and falls loose, on the ground: over fights of every theme, won and
// lost, nothing of either fighter is drawn below it until the level ends.
TEST_F(MovementTest, NobodyEndsBelowTheGround) {
    for (int level : {1, 5, 10, 16, 36, 50}) {
        SCOPED_TRACE(level);
        BotFight fight(level, std::nullopt);
        ASSERT_TRUE(fight.ready());
        float during = std::numeric_limits<float>::max();
        const bool ended = fight.Fight([&](AiController& me, AiController& them) {
            during = std::min({during, LowestOfPlayer(me), Lowest(them.gameObject())});
        });
        ASSERT_TRUE(ended);
        const bool playerDied = fight.player()->dead;
        // From the death to the level's end, and at the end.
        float dead = std::numeric_limits<float>::max(), deadEnd = 0, aliveEnd = 0;
        fight.RunOn(3.5, [&](AiController& me, AiController& them) {
            const float mine = LowestOfPlayer(me), theirs = Lowest(them.gameObject());
            deadEnd = playerDied ? mine : theirs;
            aliveEnd = playerDied ? theirs : mine;
            dead = std::min(dead, deadEnd);
        });
        std::printf(
            "level %d: lowest point while fighting %.2f; the dead %s %.2f (at the end "
            "%.2f), the survivor at the end %.2f\n",
            level, during, playerDied ? "player" : "opponent", dead, deadEnd, aliveEnd);
        // Pieces swung by their animation, or carrying the fighter's weight, press a little
        // into the ground; a sinking fighter goes metres down.
        EXPECT_GT(during, -0.6f);
        EXPECT_GT(dead, -0.6f);
        EXPECT_GT(std::min(deadEnd, aliveEnd), -0.25f);
    }
}

// The crafted body's own torso is a piece of the fighter: under it, tagged and solid like the
// attached parts, and its contacts hurt the opponent by the body's damage of 10 (no part of the
// first shop deals that much).
TEST_F(MovementTest, TheCraftedTorsoFightsWithItsCreature) {
    BotFight fight(2, app::Build{"Giraffe", {"TigerTail"}});
    ASSERT_TRUE(fight.ready());
    AiController& player = *fight.player();
    CraftDragController* drag = CraftDragController::Instance.Get();
    ASSERT_TRUE(drag && drag->body);
    RagdollHolder* holder = drag->body->GetComponent<RagdollHolder>();
    ASSERT_TRUE(holder && !holder->Items.empty() && holder->Items[0]);
    GameObject& torso = *holder->Items[0];
    EXPECT_TRUE(torso.transform().IsChildOf(player.transform()));

    std::vector<float> hits;
    float before = fight.opponent()->health;
    float torsoLowest = std::numeric_limits<float>::max();
    fight.Fight([&](AiController&, AiController& them) {
        const double t = fight.FoughtSeconds();
        if (them.health < before) hits.push_back(before - them.health);
        before = them.health;
        if (t > 1.5) torsoLowest = std::min(torsoLowest, Lowest(torso));
    });
    EXPECT_EQ(torso.tag, "PlayerRigid");
    auto* collider = torso.GetComponent<engine::Collider>();
    ASSERT_TRUE(collider);
    EXPECT_TRUE(collider->enabled());
    EXPECT_NE(std::find(hits.begin(), hits.end(), 10.0f), hits.end())
        << hits.size() << " hits, none by the torso";
    EXPECT_GT(torsoLowest, -0.1f) << "the torso sank into the ground";
    std::printf("torso: lowest %.2f, hits", torsoLowest);
    for (float h : hits) std::printf(" %.1f", h);
    std::printf("\n");
}

}  // namespace
