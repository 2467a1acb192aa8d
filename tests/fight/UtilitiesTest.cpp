/*
 * Covers the smaller helpers around a fight: the effect pool, the bobbing collider, the choice of
 * opponent, the camera change, the wing height and the tilt and depth limits. Components that read
 * their settings when they wake are added to an inactive object, configured and only then
 * activated. The fixture makes no fighters by itself, so tests that need a pair call MakePair.
 */
#include "fight/CameraController.h"
#include "fight/EnemyPicker.h"
#include "fight/EulerLimiter.h"
#include "fight/MoveSmooth.h"
#include "fight/SomePool.h"
#include "platform/log/Log.h"
#include "platform/tween/Tweens.h"
#include "tests/fight/FightFixture.h"

namespace {

using engine::GameObject;

class UtilitiesTest : public FightFixture {};

TEST_F(UtilitiesTest, PoolHandsOutItsCopiesThenMakesNewOnesOnlyWhenAllowed) {
    auto* tmpl = GameObject::CreateRoot(engine.templates(), "Effect");
    for (bool createNew : {true, false}) {
        auto* go = GameObject::Create("Pool");
        // Inactive until the template and count are set, because activation fills the pool at
        // once, without waiting for a step.
        go->SetActive(false);
        auto* pool = go->AddComponent<SomePool>();
        pool->PooledObject = tmpl;
        pool->Count = 3;
        pool->CreateNewIfNull = createNew;
        go->SetActive(true);
        ASSERT_TRUE(pool->PoolIsCreated);
        for (int i = 0; i < 3; ++i) {
            GameObject* o = pool->GetPoolObject(true);
            ASSERT_NE(o, nullptr);
            EXPECT_TRUE(o->activeSelf());
            // Pooled copies hang under the pool, while the extra one made on demand has no parent.
            // That is how the test tells them apart.
            EXPECT_EQ(o->transform().parent(), &go->transform());
        }
        GameObject* fourth = pool->GetPoolObject(true);
        EXPECT_EQ(fourth != nullptr, createNew);
        if (fourth) {
            EXPECT_EQ(fourth->transform().parent(), nullptr);
        }
    }
}

TEST_F(UtilitiesTest, PoolWithoutTemplateOrEventLogsAndHandsOutNothing) {
    engine::LogCapture logs;
    auto* go = GameObject::Create("Pool");
    go->SetActive(false);
    auto* pool = go->AddComponent<SomePool>();
    pool->Count = 2;
    go->SetActive(true);
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "Tavo Error : Pooled Object is Null"));
    pool->CreateType = PoolType::CustomEvent;
    // Called by hand, since activation has already started the pool with its former type.
    pool->Start();
    EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "Tavo Pool Error : Event is Null"));
    EXPECT_EQ(pool->GetPoolObject(true), nullptr);
}

TEST_F(UtilitiesTest, DeactivatedMoveSmoothStopsOnlyItsOwnTweens) {
    auto* go = GameObject::Create("Bobber");
    go->SetActive(false);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->center = {0, 1, 0};
    go->AddComponent<MoveSmooth>()->boxCollider = box;
    go->SetActive(true);
    float counter = 0;
    // A tween that belongs to nobody here and lasts 5 s, well beyond the 130 frames of this test.
    // It would stop too if deactivation ended all tweens.
    auto unrelated = engine::Tweens::Float(0, 100, 5, [&](float v) { counter = v; });
    float lowest = 1;
    for (int i = 0; i < 120; ++i) {
        engine.Step();
        lowest = std::min(lowest, box->center.y);
        // The collider starts at 1 and only dips, never lower than 0.75. The check on the lowest
        // value after the loop proves that it moved at all.
        EXPECT_LE(box->center.y, 1.0f + 1e-4f);
        EXPECT_GE(box->center.y, 0.75f - 1e-4f);
    }
    EXPECT_LT(lowest, 0.86f);
    go->SetActive(false);
    const float before = counter;
    engine.RunFrames(10);
    EXPECT_TRUE(unrelated.IsActive());
    EXPECT_GT(counter, before);
}

TEST_F(UtilitiesTest, EnemyPickerTakesTheLastMatchAndMarksBossLevels) {
    // No entry matches level 4, so the first candidate is taken and the level is no boss level.
    // Level 3 matches the second entry, whose boss flag is set.
    struct Case {
        int level;
        int chosen;
        bool boss;
    } cases[] = {{4, 0, false}, {2, 2, false}, {3, 1, true}};
    for (const Case& c : cases) {
        Data::SetLevel(c.level);
        // The manager outlives the cases, so a flag raised by an earlier one is cleared.
        gm->IsBossLevel = false;
        std::vector<AiController*> candidates;
        auto* pickerGo = GameObject::Create("Picker");
        pickerGo->SetActive(false);
        auto* picker = pickerGo->AddComponent<EnemyPicker>();
        for (int i = 0; i < 3; ++i) {
            candidates.push_back(Fighter(false, 3));
            picker->AiForLevels.aiControllers.emplace_back(candidates.back());
        }
        // The three lists are parallel: one index describes one entry, so anything added to one
        // has to be added to all of them.
        picker->AiForLevels.levels = {1, 3, 2};
        picker->AiForLevels.isBoss = {false, true, false};
        picker->AiForLevels.levels.push_back(2);  // a later entry for level 2 wins
        picker->AiForLevels.aiControllers.emplace_back(candidates[2]);
        picker->AiForLevels.isBoss.push_back(false);
        pickerGo->SetActive(true);
        engine.Step();
        EXPECT_EQ(war->CurrentAIAnimal.Get(), candidates[c.chosen]) << c.level;
        EXPECT_EQ(gm->IsBossLevel, c.boss);
        // Picking does not switch a fighter on: even the chosen one is inactive afterwards.
        for (auto* f : candidates) EXPECT_FALSE(f->gameObject().activeSelf());
    }
}

TEST_F(UtilitiesTest, CameraChangeWaitsForTheFightAndPassesAnEarlyGate) {
    auto* cam = GameObject::Create("Director")->AddComponent<CameraController>();
    auto* close = GameObject::Create("Close")->AddComponent<engine::VirtualCamera>();
    auto* env = GameObject::Create("Env")->AddComponent<engine::Camera>();
    cam->FightCloseCamera = close;
    cam->Environment = env;
    cam->CraftPartSelect = GameObject::Create("Part")->AddComponent<engine::VirtualCamera>();
    engine.Step();
    EXPECT_FALSE(close->gameObject().activeSelf());
    int middle = 0, end = 0;
    auto* follow = &GameObject::Create("Follow")->transform();
    cam->ChangeCameraToPerspective([&] { ++middle; }, [&] { ++end; }, follow);
    // The middle callback comes between 0.25 s and 0.35 s, together with the close camera.
    Run(0.25);
    EXPECT_EQ(middle, 0);
    Run(0.1);
    EXPECT_EQ(middle, 1);
    EXPECT_TRUE(close->gameObject().activeSelf());
    Run(1.0);
    // More than a second later the routine is still waiting. Only EnableFightCamera lets it
    // finish, and the environment camera stays on until then.
    EXPECT_EQ(end, 0);
    EXPECT_TRUE(env->gameObject().activeSelf());
    cam->EnableFightCamera();
    engine.Step();
    EXPECT_EQ(end, 1);
    EXPECT_FALSE(env->gameObject().activeSelf());

    // Released before the routine reaches its gate: it passes at once when it gets there.
    cam->ChangeCameraToPerspective(
        nullptr, [&] { ++end; }, follow);
    // The release comes before the wait begins and has to be remembered, or the end callback would
    // never run. The missing middle callback is simply skipped.
    cam->EnableFightCamera();
    Run(0.4);
    EXPECT_EQ(end, 2);
}

TEST_F(UtilitiesTest, WingsHeightByBothFightersKinds) {
    MakePair();
    struct Case {
        bool pWings, pFrog, aWings, aFrog;
        float expected;
    } cases[] = {{false, true, true, false, 0.7f},
                 {false, false, false, false, 0.9f},
                 {true, false, false, true, 0.7f},
                 {true, false, true, false, 0.9f},
                 {true, false, false, false, 0.55f}};
    // Registered by hand, because this test does not call StartBoth.
    war->CurrentPlayerAnimal = player;
    // Wings against frog legs give 0.7 whichever side has them. Wings on both sides or on neither
    // give 0.9, and a winged player against a plain opponent gives 0.55.
    for (const Case& c : cases) {
        player->hasWings = c.pWings;
        player->hasFrogLegs = c.pFrog;
        opponent->hasWings = c.aWings;
        opponent->hasFrogLegs = c.aFrog;
        EXPECT_FLOAT_EQ(war->WingsHeight(), c.expected);
    }
    // When only the opponent has wings, the height is taken from where the player is, here 1.3.
    player->hasWings = false;
    opponent->hasWings = true;
    player->transform().SetPosition({0, 1.3f, 0});
    EXPECT_FLOAT_EQ(war->WingsHeight(), 1.3f);
}

TEST_F(UtilitiesTest, TiltAndDepthLimits) {
    // Angles up to 45 and from 315 pass unchanged. Those between go to one of the two ends: 50 and
    // 180 become 45, while 200 becomes 315.
    for (auto [in, out] : {std::pair{30.0f, 30.0f},
                           {50.0f, 45.0f},
                           {200.0f, 315.0f},
                           {330.0f, 330.0f},
                           {180.0f, 45.0f}})
        EXPECT_FLOAT_EQ(Tavo_Games::EulerLimiter::LimitTilt(in), out) << in;

    MakePair();
    StartBoth();
    // A depth of 0.3 is brought back to 0.1, not to the edge of the permitted range: 0.25, tried
    // next, is left alone.
    opponent->transform().SetPosition({3, 0.9f, 0.3f});
    engine.Step();
    EXPECT_NEAR(opponent->transform().position().z, 0.1f, 1e-4f);
    opponent->transform().SetPosition({3, 0.9f, 0.25f});
    engine.Step();
    EXPECT_NEAR(opponent->transform().position().z, 0.25f, 1e-4f);
}

}  // namespace
