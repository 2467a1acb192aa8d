// How a fight on the shipped content is presented: the controls hint and the stick's ring stay off
// the fighters and the hint fades once the player moves, the knob follows the finger, a hit
// tints the struck piece for a moment, and a death closes the lens in on the pair before the
// result panel, which still comes when it always did.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <optional>

#include "crafting/FingerTutorial.h"
#include "fight/CameraController.h"
#include "fight/HitFlash.h"
#include "fight/Joystick.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "support/FightView.h"

using engine::GameObject;
using engine::Vector2;
using testing_support::BotFight;
using testing_support::ViewBox;

namespace {

// An element's rect on screen, in viewport units.
ViewBox InViewport(GameObject& go) {
    ViewBox box;
    const engine::Canvas* canvas = engine::Canvas::RootOf(go);
    // Without a root canvas the box stays empty, and Overlap counts an empty box as touching
    // nothing.
    if (!canvas) return box;
    const engine::Rect r = engine::RectTransform::Of(go).WorldRect();
    const float w = static_cast<float>(engine::Screen::width());
    const float h = static_cast<float>(engine::Screen::height());
    for (Vector2 corner : {Vector2{r.x, r.y}, Vector2{r.xMax(), r.yMax()}}) {
        const Vector2 s = canvas->CanvasToScreen(corner);
        box.Add({s.x / w, s.y / h, 1});
    }
    return box;
}

bool Overlap(const ViewBox& a, const ViewBox& b) {
    return !a.empty() && !b.empty() && a.xMin < b.xMax && b.xMin < a.xMax && a.yMin < b.yMax &&
           b.yMin < a.yMax;
}

// The screen point (pixels) at the centre of an element.
Vector2 ScreenCentre(GameObject& go) {
    const engine::Rect r = engine::RectTransform::Of(go).WorldRect();
    const Vector2 c{r.x + r.width / 2, r.y + r.height / 2};
    const engine::Canvas* canvas = engine::Canvas::RootOf(go);
    return canvas ? canvas->CanvasToScreen(c) : c;
}

// Every mesh of both fighters (the crafted body's own included) with its colour now.
std::map<engine::MeshRenderer*, engine::Color> Colours(AiController& player,
                                                       AiController& opponent) {
    std::map<engine::MeshRenderer*, engine::Color> colours;
    std::vector<GameObject*> roots{&player.gameObject(), &opponent.gameObject()};
    // The crafted body is added as a root of its own, in case it does not hang below the player's
    // object. A mesh reached from two roots still has one entry, as the map is keyed by pointer.
    if (CraftDragController* drag = CraftDragController::Instance.Get(); drag && drag->body)
        roots.push_back(&drag->body->gameObject());
    for (GameObject* root : roots)
        for (engine::MeshRenderer* r : root->GetComponentsInChildren<engine::MeshRenderer>(true))
            colours[r] = r->color;
    return colours;
}

// Exact comparison, so the faintest leftover tint counts as a different colour.
bool SameColour(engine::Color a, engine::Color b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

// One flashing piece is enough, since a hit tints the struck piece and not the whole fighter.
bool AnyFlashing(AiController& fighter) {
    for (HitFlash* f : fighter.gameObject().GetComponentsInChildren<HitFlash>())
        if (f->flashing()) return true;
    return false;
}

struct ControlsCase {
    int level;
    bool hint;  // the controls hint shows on the first ten levels
};

class FightControlsTest : public ::testing::TestWithParam<ControlsCase> {};

TEST_P(FightControlsTest, HintAndRingStayOffTheFightersAndTheHintFadesAfterTheFirstMove) {
    const ControlsCase c = GetParam();
    BotFight fight(c.level);
    ASSERT_TRUE(fight.ready()) << "level " << c.level;
    // The search is told to include inactive objects, because the hint has to be found even on a
    // level where it never shows.
    auto* tutorial = GameObject::FindObjectOfType<FingerTutorial>(true);
    auto* stick = GameObject::FindObjectOfType<Joystick>(true);
    ASSERT_TRUE(tutorial && stick && stick->background);
    GameObject* hint = &tutorial->gameObject();
    GameObject* ring = &stick->background->gameObject();
    auto* group = hint->GetComponent<engine::CanvasGroup>();
    ASSERT_TRUE(group);

    int frames = 0, ringOver = 0, hintOver = 0, hintFrames = 0, fadingFrames = 0;
    // Both times are in fought seconds, and -1 means the moment has not come yet.
    double shownAt = -1, goneAt = -1;
    float lowest = 1;
    // The returned outcome is ignored. The last argument limits the fight to twelve seconds, which
    // leaves ample room for the hint's four, and nobody has to die here.
    fight.Fight(
        [&](AiController& player, AiController& opponent) {
            const engine::Camera* camera = engine::Camera::main();
            ASSERT_NE(camera, nullptr);
            const ViewBox me = testing_support::PlayerInView(*camera, player);
            const ViewBox them = testing_support::OpponentInView(*camera, opponent);
            lowest = std::min({lowest, me.yMin, them.yMin});
            ++frames;
            if (ring->activeInHierarchy() &&
                (Overlap(InViewport(*ring), me) || Overlap(InViewport(*ring), them)))
                ++ringOver;
            if (hint->activeInHierarchy()) {
                // Only the first visible frame sets the start, and the branch below likewise keeps
                // only the first hidden frame after it.
                if (shownAt < 0) shownAt = fight.FoughtSeconds();
                ++hintFrames;
                if (Overlap(InViewport(*hint), me) || Overlap(InViewport(*hint), them)) ++hintOver;
                // Frames near full or zero alpha are left out, so a hint that is simply switched
                // off adds nothing to this count.
                if (group->alpha() > 0.05f && group->alpha() < 0.95f) ++fadingFrames;
            } else if (shownAt >= 0 && goneAt < 0) {
                goneAt = fight.FoughtSeconds();
            }
        },
        12);
    std::printf("level %d: %d frames, lowest fighter edge at %.2f of the view, hint shown %d\n",
                c.level, frames, lowest, hintFrames);
    ASSERT_GT(frames, 0);
    // A hard knock-back may swing a piece low for a frame; standing over the controls may not.
    EXPECT_LE(ringOver, frames / 50) << "the stick's ring covers a fighter";
    // Integer division sets the allowance: 240 hint frames permit 4 overlaps. A hint that never
    // shows permits 0, and has 0.
    EXPECT_LE(hintOver, hintFrames / 50) << "the hint covers a fighter";
    EXPECT_EQ(shownAt >= 0, c.hint);
    if (c.hint) {
        // The bot steers from the first frame: the hint shows at the fight's start, stands its
        // three seconds, then fades over one more and is gone.
        EXPECT_LT(shownAt, 1.0);
        EXPECT_GT(fadingFrames, 20) << "the hint was cut, not faded";
        // Three seconds standing and one fading make four, with half a second of slack on either
        // side. A hint that never went away leaves goneAt at -1 and fails here.
        EXPECT_GT(goneAt - shownAt, 3.5);
        EXPECT_LT(goneAt - shownAt, 4.5);
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, FightControlsTest,
                         ::testing::Values(ControlsCase{1, true}, ControlsCase{3, true},
                                           ControlsCase{27, false}),
                         [](const auto& p) { return "Level" + std::to_string(p.param.level); });

TEST(FightPresentationTest, TheKnobFollowsADragInsideItsRing) {
    BotFight fight(2);
    ASSERT_TRUE(fight.ready());
    GameObject* stickGo = GameObject::Find("Canvas/Joystick");
    ASSERT_TRUE(stickGo);
    auto* stick = stickGo->GetComponent<Joystick>();
    ASSERT_TRUE(stick && stick->background && stick->handle);
    engine::Engine& e = fight.engine();
    const engine::Canvas* canvas = engine::Canvas::RootOf(*stickGo);
    ASSERT_TRUE(canvas);
    // Radius and centre are in canvas units while the pointer is fed in pixels, so drags are
    // converted before they are compared.
    const float radius = stick->background->size().x / 2;
    // The centre is read once, before the press, so every knob offset below relies on the ring
    // staying where it is.
    const Vector2 centre = stick->background->anchoredPosition();
    auto knob = [&] { return stick->handle->anchoredPosition() - centre; };

    // A press anywhere on the stick's half of the screen, then drags from there.
    const Vector2 press = ScreenCentre(*stickGo);
    e.input().FeedPointerDown(press);
    e.Step();
    EXPECT_LT(knob().magnitude(), 0.5f) << "the knob sits in the middle at the press";
    // Each offset counts from the press and not from the previous move, so the order of the moves
    // does not change what is expected. The clamped ones reach beyond the ring.
    struct Move {
        Vector2 screen;  // from the press, in pixels
        bool clamped;
    } moves[] = {{{40, 0}, false}, {{-30, 25}, false}, {{600, 0}, true}, {{-400, 300}, true}};
    for (const Move& m : moves) {
        e.input().FeedPointerPosition(press + m.screen);
        e.Step();
        e.Step();
        const Vector2 want = canvas->ScreenDeltaToCanvas(m.screen);
        const Vector2 got = knob();
        if (m.clamped) {
            // Past the ring the knob's distance stops at the radius, however far the finger goes.
            EXPECT_NEAR(got.magnitude(), radius, 0.5f) << m.screen.x << "," << m.screen.y;
            // The cross product divided by the length of want is the knob's distance from the line
            // along the drag, so this allows half a canvas unit. With want (300, 0) and got (50,
            // 0.4) it is -120, within the limit of 150. It cannot tell a knob leaning the opposite
            // way; the Horizontal check below covers the direction.
            EXPECT_NEAR(got.x * want.y - got.y * want.x, 0, 0.5f * want.magnitude())
                << "the knob leans the finger's way";
        } else {
            EXPECT_NEAR(got.x, want.x, 0.5f) << m.screen.x << "," << m.screen.y;
            EXPECT_NEAR(got.y, want.y, 0.5f) << m.screen.x << "," << m.screen.y;
        }
        // The product is positive only when both have the same sign, so every move in the table
        // needs a horizontal part.
        EXPECT_GT(stick->Horizontal() * m.screen.x, 0) << "the stick steers the finger's way";
    }
    // The finger lifts where the last drag left it, so the release adds no movement of its own.
    e.input().FeedPointerUp(press + Vector2{-400, 300});
    e.Step();
    EXPECT_LT(knob().magnitude(), 0.5f) << "the knob returns to the middle";
    // A steering key leans the knob to the ring's edge.
    e.input().FeedKey(engine::KeyCode::RightArrow, true);
    e.Step();
    EXPECT_NEAR(knob().x, radius, 0.5f);
    e.input().FeedKey(engine::KeyCode::RightArrow, false);
}

TEST(FightPresentationTest, AHitTintsTheStruckPieceForATenthOfASecond) {
    BotFight fight(2);
    ASSERT_TRUE(fight.ready());
    // Filled on the first watched frame together with both healths, so that frame counts no hit
    // and its colours are the reference for the rest of the fight.
    std::map<engine::MeshRenderer*, engine::Color> before;
    float opponentHealth = 0, playerHealth = 0;
    int hits = 0, tintedAtHit = 0, checkedAfter = 0, stillTinted = 0;
    double lastHit = -1;
    fight.Fight([&](AiController& player, AiController& opponent) {
        if (before.empty()) {
            before = Colours(player, opponent);
            opponentHealth = opponent.health;
            playerHealth = player.health;
        }
        // The unscaled clock keeps the waiting time below the same even if timeScale changes
        // during the fight.
        const double now = engine::Time::unscaledTime();
        // Only a drop in health is a hit. Both healths are stored again on every frame, so one hit
        // is counted once.
        const bool hitThem = opponent.health < opponentHealth;
        const bool hitMe = player.health < playerHealth;
        opponentHealth = opponent.health;
        playerHealth = player.health;
        if (hitThem || hitMe) {
            ++hits;
            lastHit = now;
            // Some mesh of the struck fighter has turned towards red.
            int tinted = 0;
            // Meshes that appeared after the first frame have no reference colour and are skipped.
            // Testing count first also keeps before[r] from inserting a default colour for them.
            for (auto [r, c] : Colours(player, opponent))
                if (before.count(r) && !SameColour(c, before[r])) {
                    ++tinted;
                    EXPECT_GE(c.r, c.b) << r->gameObject().name << " is tinted, but not warm";
                }
            // A changed colour alone is not enough: the struck fighter must also have a running
            // HitFlash. When both are struck in one frame, the opponent's is the one checked.
            if (tinted > 0 && (hitThem ? AnyFlashing(opponent) : AnyFlashing(player)))
                ++tintedAtHit;
            // A frame with a hit is never a quiet frame, and it has just restarted the wait by
            // setting lastHit.
            return;
        }
        // A fifth of a second after the last hit every colour is its own again.
        if (lastHit >= 0 && now - lastHit > 0.2 && now - lastHit < 0.25) {
            // The window from 0.2 to 0.25 seconds is only a few frames long at 60 a second, and a
            // new hit before it moves it on. Each hit is therefore followed by a few checks at
            // most.
            ++checkedAfter;
            for (auto [r, c] : Colours(player, opponent))
                if (before.count(r) && !SameColour(c, before[r])) ++stillTinted;
        }
    });
    std::printf("%d hits, %d seen tinted, %d quiet frames checked after\n", hits, tintedAtHit,
                checkedAfter);
    ASSERT_GT(hits, 0);
    EXPECT_EQ(tintedAtHit, hits);
    // Without a single quiet frame the next check would pass with nothing looked at.
    EXPECT_GT(checkedAfter, 0);
    EXPECT_EQ(stillTinted, 0) << "a tint outlived its flash";
}

// The win flag is the outcome the fight must have. It is asserted before anything is measured,
// because a win and a loss end the level at different times.
struct EndCase {
    const char* what;
    int level;
    std::optional<app::Build> build;
    bool win;
};

class FightEndTest : public ::testing::TestWithParam<EndCase> {};

// Where every rigid body of both fighters is.
std::vector<engine::Vector3> Poses(BotFight& fight) {
    // The player's bodies come first, then the opponent's, inactive ones included, so two results
    // can be compared element by element. A body added or removed in between also makes them
    // differ.
    std::vector<engine::Vector3> out;
    for (AiController* fighter : {fight.player(), fight.opponent()})
        for (const auto* rb : fighter->GetComponentsInChildren<engine::Rigidbody>(true))
            out.push_back(rb->position());
    return out;
}

TEST_P(FightEndTest, TheLensClosesInAfterADeathAndThePanelComesOnTime) {
    const EndCase& c = GetParam();
    BotFight fight(c.level, c.build);
    ASSERT_TRUE(fight.ready()) << c.what;
    CameraController* director = CameraController::Instance.Get();
    ASSERT_TRUE(director && director->FightAwayCamera && director->FightCloseCamera);
    // Read before the fight starts, as the wide lens the push is measured against.
    const float awayLens = director->FightAwayCamera->fieldOfView;
    // No callback is needed, as the fight is only played up to the death. What follows is stepped
    // by hand.
    ASSERT_TRUE(fight.Fight(nullptr)) << c.what << ": nobody died";
    ASSERT_EQ(fight.player()->dead, !c.win) << c.what;
    ASSERT_TRUE(GameManager::Instance);
    // Fight has just returned on the death, so this is the zero point for every time below.
    const double death = engine::Time::timeAsDouble();
    // Wider than any lens in degrees, so the first sample replaces it.
    float narrowest = 1000;
    bool winnerInView = true;
    double endedAt = -1;
    std::vector<engine::Vector3> endedPoses;
    // Six seconds run well past both expected ends, which leaves over two and a half seconds in
    // which the arena must not move.
    while (engine::Time::timeAsDouble() - death < 6) {
        fight.engine().Step();
        const engine::Camera* camera = engine::Camera::main();
        ASSERT_NE(camera, nullptr);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f) << "the level end runs at full speed";
        const double t = engine::Time::timeAsDouble() - death;
        // Sampling stops at 2.5 seconds, before the earlier of the two level ends at 2.8, so the
        // lens and the winner are judged before the result panel.
        if (t > 0.8 && t < 2.5) {
            narrowest = std::min(narrowest, camera->fieldOfView);
            if (AiController* winner = c.win ? fight.player() : fight.opponent()) {
                const ViewBox box = c.win ? testing_support::PlayerInView(*camera, *winner)
                                          : testing_support::OpponentInView(*camera, *winner);
                // Once false it stays false, so a single sampled frame without the winner fails
                // the test.
                winnerInView = winnerInView && box.Inside();
            }
        }
        // Taken only on the first ended frame, since endedAt is no longer negative afterwards.
        if (endedAt < 0 && GameManager::Instance->gameEndedForTests()) {
            endedAt = t;
            // The fallen fighter's root, freed by its roll and without a collider, has come to
            // rest instead of swinging on its joint.
            const auto* root =
                (c.win ? fight.opponent() : fight.player())->GetComponent<engine::Rigidbody>();
            ASSERT_NE(root, nullptr);
            EXPECT_LT(root->velocity().magnitude(), 0.1f) << c.what;
            EXPECT_LT(root->angularVelocity().magnitude(), 0.2f) << c.what;
            // Kept from the frame the level ended, to be compared with the poses at the end of the
            // six seconds.
            endedPoses = Poses(fight);
        }
    }
    std::printf("%s: the lens went from %.1f to %.1f degrees; the level ended %.2f s after\n",
                c.what, awayLens, narrowest, endedAt);
    // The lens has to narrow by more than a tenth: from 60 degrees it must get below 54.
    EXPECT_LT(narrowest, 0.9f * awayLens) << "no push after the death";
    EXPECT_TRUE(winnerInView) << "the push lost the winner";
    const double expected = c.win ? 3.2 : 2.8;
    // The tolerance is three frames at 60 a second. A level that never ended leaves -1 and fails
    // here too.
    EXPECT_NEAR(endedAt, expected, 0.05) << c.what;
    // Under the result panel the arena stands still.
    EXPECT_EQ(Poses(fight), endedPoses) << c.what;
}

// The test names come from the win flag because the labels contain spaces, which GoogleTest does
// not accept in a parameter name.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, FightEndTest,
    ::testing::Values(EndCase{"a win", 2, std::nullopt, true},
                      EndCase{"a loss", 5, app::Build{"Giraffe", {"TigerHead"}}, false}),
    [](const auto& p) { return p.param.win ? std::string("Win") : std::string("Loss"); });

}  // namespace
