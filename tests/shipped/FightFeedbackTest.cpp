// Fight feedback on the shipped content, read from what the renderer is handed each frame of a
// bot fight: the canvas draw list (health bars over both fighters, damage numbers at hits) and
// the 3D batch (hit sparks).
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/render/SceneBatch.h"
#include "fight/DamageNumber.h"
#include "fight/HealthBar.h"
#include "platform/input/Input.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/DrawList.h"
#include "support/FightView.h"

using testing_support::BotFight;
using testing_support::ViewBox;

namespace {

// The component of type T on or above the graphic's object, if any.
template <class T>
T* Above(const engine::Graphic* g) {
    for (engine::Transform* t = &g->transform(); t; t = t->parent())
        if (T* c = t->template GetComponent<T>()) return c;
    return nullptr;
}

// A drawn rect in viewport units, to compare with the fighters' boxes.
struct ViewRect {
    float x0, y0, x1, y1;
    float cx() const { return (x0 + x1) / 2; }
};
ViewRect InViewport(const engine::DrawItem& item) {
    const float k = item.canvasScale;
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    return {item.rect.x * k / w, item.rect.y * k / h, item.rect.xMax() * k / w,
            item.rect.yMax() * k / h};
}

struct Feedback {
    int frames = 0;
    int bothBars = 0;       // frames with a drawn bar over each fighter
    int barsElsewhere = 0;  // frames with a bar drawn away from its fighter
    int numberFrames = 0, hits = 0;
    int sparkFrames = 0;
    std::string lastNumber;
};

// True when the bar is drawn above the middle of the fighter and within its width.
bool Over(const ViewRect& bar, const ViewBox& fighter) {
    return bar.y0 > fighter.CentreY() && bar.cx() > fighter.xMin && bar.cx() < fighter.xMax;
}

class FightFeedbackTest : public ::testing::TestWithParam<int> {};

TEST_P(FightFeedbackTest, BarsNumbersAndSparksAreDrawnDuringTheFight) {
    const int level = GetParam();
    BotFight fight(level);
    ASSERT_TRUE(fight.ready()) << "the bot did not reach the fight of level " << level;
    Feedback seen;
    float playerHealth = fight.player()->health, opponentHealth = fight.opponent()->health;
    app::SceneBatch batch;
    const bool ended = fight.Fight([&](AiController& player, AiController& opponent) {
        ++seen.frames;
        if (player.health != playerHealth || opponent.health != opponentHealth) ++seen.hits;
        playerHealth = player.health;
        opponentHealth = opponent.health;
        const engine::Camera* camera = engine::Camera::main();
        ASSERT_NE(camera, nullptr);
        const ViewBox p = testing_support::PlayerInView(*camera, player);
        const ViewBox o = testing_support::OpponentInView(*camera, opponent);
        bool overPlayer = false, overOpponent = false, elsewhere = false, number = false;
        for (const engine::DrawItem& item : engine::BuildDrawList()) {
            if (item.kind == engine::DrawItem::Kind::Image) {
                const auto* image = dynamic_cast<const engine::Image*>(item.source);
                HealthBar* bar = Above<HealthBar>(item.source);
                if (!bar || !image || image != bar->fillAmount.Get()) continue;
                const ViewRect r = InViewport(item);
                const bool mine = bar->target && bar->target->IsChildOf(player.transform());
                (mine ? overPlayer : overOpponent) = true;
                if (p.Inside() && o.Inside() && !Over(r, mine ? p : o)) elsewhere = true;
            } else if (Above<DamageNumber>(item.source)) {
                number = true;
                seen.lastNumber = item.text;
            }
        }
        if (overPlayer && overOpponent) ++seen.bothBars;
        if (elsewhere) ++seen.barsElsewhere;
        if (number) ++seen.numberFrames;
        // Sparks are the pooled hit effects' particles, and the renderer is handed them.
        size_t sparks = 0;
        for (const auto* ps : engine::GameObject::FindObjectsOfType<engine::ParticleSystem>())
            if (ps->gameObject().name.rfind("HitEffect", 0) == 0) sparks += ps->particles().size();
        batch.Gather(camera->aspect());
        if (sparks > 0 && batch.particleVertices.size() >= sparks * 6) ++seen.sparkFrames;
    });
    EXPECT_TRUE(ended) << "level " << level << ": nobody died";
    std::printf(
        "level %d: %d frames, both bars %d, bars off their fighter %d, hits %d, "
        "frames with a number %d (last \"%s\"), frames with sparks %d\n",
        level, seen.frames, seen.bothBars, seen.barsElsewhere, seen.hits, seen.numberFrames,
        seen.lastNumber.c_str(), seen.sparkFrames);
    EXPECT_GE(seen.bothBars, seen.frames * 95 / 100) << "a bar is missing from the draw list";
    EXPECT_LE(seen.barsElsewhere, seen.frames / 20) << "a bar is not over its fighter";
    ASSERT_GT(seen.hits, 0);
    EXPECT_GT(seen.numberFrames, 0) << "no damage number was drawn";
    EXPECT_FALSE(seen.lastNumber.empty());
    EXPECT_GT(seen.sparkFrames, 0) << "no hit spark was drawn";
}

// Early levels and a boss, whose bar is a template of its own.
INSTANTIATE_TEST_SUITE_P(Levels, FightFeedbackTest, ::testing::Values(3, 10, 33),
                         [](const auto& p) { return "Level" + std::to_string(p.param); });

}  // namespace
