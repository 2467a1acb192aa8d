/*
 * Checks what a hit does, from the damage amounts through the block on further hits and the
 * knock-back to death and the end of the level. The amounts are tested on static functions. The
 * other tests start a fight, overwrite the health with a convenient number and call a fighter's
 * methods directly, without waiting for a collision. Delays are pinned down by one check shortly
 * before and one shortly after the expected moment.
 */
#include "fight/ContactDetector.h"
#include "platform/render/ParticleSystem.h"
#include "tests/fight/FightFixture.h"

namespace {

using engine::GameObject;

class HitsTest : public FightFixture {
  protected:
    HitsTest() {
        MakePair(-3, 3);
        Data::SetLevel(1);
    }
};

TEST(ContactDamage, AmountsForBothSides) {
    engine::Engine e;
    auto* record = GameObject::Create("Record")->AddComponent<PartData>();
    auto* piece = GameObject::Create("Piece");
    piece->AddComponent<PartDataHolder>()->data = record;
    // The child has no holder of its own, so the record has to be found through its parent.
    auto* child = GameObject::Create("Child", &piece->transform());
    // With a base of 10 the result does not simply grow with the record's damage: 0 gives 2, 4
    // gives 6 and 5 gives 5. An object without a record, checked after the loop, deals the full
    // 10.
    for (auto [p, expected] : {std::pair{4.0f, 6.0f}, {5.0f, 5.0f}, {0.0f, 2.0f}}) {
        record->_damage = p;
        EXPECT_FLOAT_EQ(ContactDetector::DamageToOpponent(*child, 10), expected) << p;
    }
    EXPECT_FLOAT_EQ(ContactDetector::DamageToOpponent(*GameObject::Create("Body"), 10), 10);

    struct Case {
        int level;
        float expected;
    } cases[] = {{1, 2}, {5, 2}, {6, 3}, {10, 3}, {11, 4}, {30, 4}};
    // The pairs 5 and 6, 10 and 11 sit on either side of each step: a base of 10 gives 2 up to
    // level 5, 3 up to level 10 and 4 from level 11.
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(ContactDetector::DamageToPlayer(10, c.level), c.expected) << c.level;
}

TEST_F(HitsTest, HitBlockRunsOnTheUnscaledClockEvenAtTimeScaleZero) {
    StartBoth();
    opponent->health = 100;
    EXPECT_TRUE(opponent->TakeDamage(1));
    // Game time stands still, yet the block must run out: it still holds after 0.5 s and is over
    // after 0.8 s.
    engine::Time::SetTimeScale(0);
    Run(0.5);
    EXPECT_FALSE(opponent->TakeDamage(1));
    EXPECT_FLOAT_EQ(opponent->health, 99);
    Run(0.3);
    EXPECT_TRUE(opponent->TakeDamage(1));
    EXPECT_FLOAT_EQ(opponent->health, 98);
    // The time scale is static and would carry over into later tests.
    engine::Time::SetTimeScale(1);
}

TEST_F(HitsTest, HealthBelowOneCountsAsDeath) {
    StartBoth();
    opponent->health = 10;
    EXPECT_TRUE(opponent->TakeDamage(9));
    EXPECT_FLOAT_EQ(opponent->health, 1);
    EXPECT_FALSE(opponent->dead);
    // Waits out the block left by the first hit; otherwise the second would be refused.
    Run(0.8);
    // 3.5 - 3 leaves 0.5, which is below one, so the health is set to 0 and the fighter dies.
    // Exactly 1 was still alive above.
    opponent->health = 3.5f;
    EXPECT_TRUE(opponent->TakeDamage(3));
    EXPECT_FLOAT_EQ(opponent->health, 0);
    EXPECT_TRUE(opponent->dead);
    EXPECT_EQ(opponent->_healthBar->textAmount->text(), "0");
}

TEST_F(HitsTest, KnockBackPushesTheOpponentAwayAndAStillPlayerNotAtAll) {
    StartBoth();
    opponent->health = player->health = 100;
    const float o0 = opponent->transform().position().x;
    const float p0 = player->transform().position().x;
    ASSERT_TRUE(opponent->TakeDamage(1));
    Run(0.3);
    EXPECT_NEAR(opponent->transform().position().x, o0 + 0.72f, 0.03f);
    EXPECT_NEAR(player->transform().position().x, p0, 1e-4f);

    // A moving player is pushed back in proportion to its movement measure.
    Run(1.0);
    player->blockTimer = 0;
    // Set immediately before the hit, because the fighter measures its speed anew as frames run.
    player->speed = 1;
    const float p1 = player->transform().position().x;
    opponent->blockTimer = 1;  // only the player's knock-back
    ASSERT_TRUE(player->TakeDamage(1));
    // The fighter steps no further while its knock-back holds.
    const float now = player->transform().position().x;
    Run(0.2);
    EXPECT_LT(player->transform().position().x, now);
    EXPECT_NEAR(p1 - 0.72f, player->transform().position().x, 0.1f);
}

TEST_F(HitsTest, NoLegsNoWingsMeansOneKnockBackOnly) {
    opponent->hasLegs = false;
    StartBoth();
    opponent->health = 100;
    ASSERT_TRUE(opponent->TakeDamage(1));
    Run(1.0);
    // A whole second later the timer still stands at 0.3, so it is not counted down for a fighter
    // that has neither legs nor wings.
    EXPECT_FLOAT_EQ(opponent->blockTimer, 0.3f);
}

TEST_F(HitsTest, PlayerDeathEndsTheLevelAfterTwoPointEightWithoutConfetti) {
    auto* confetti = GameObject::Create("Confetti");
    auto* ps = confetti->AddComponent<engine::ParticleSystem>();
    // Without playing on awake, being activated is not enough to start the effect.
    ps->playOnAwake = false;
    confetti->SetActive(false);
    war->winConfetti = confetti;
    StartBoth();
    player->health = 1;
    ASSERT_TRUE(player->TakeDamage(5));
    EXPECT_TRUE(player->dead);
    EXPECT_EQ(GameManager::CurrentPhase, Phases::End);
    // The survivor is blocked for far longer than the level lasts, and the refused hit below shows
    // that it can no longer be hurt.
    EXPECT_FLOAT_EQ(opponent->blockTimer, 1000);
    EXPECT_FALSE(stick->gameObject().activeSelf());
    EXPECT_FALSE(opponent->TakeDamage(5));
    Run(2.7);
    EXPECT_FALSE(gm->gameEndedForTests());
    Run(0.2);
    EXPECT_TRUE(gm->gameEndedForTests());
    EXPECT_FALSE(confetti->activeSelf());
}

TEST_F(HitsTest, OpponentDeathPlaysConfettiAtThePlayerAndEndsAfterThreePointTwo) {
    auto* confetti = GameObject::Create("Confetti");
    auto* ps = confetti->AddComponent<engine::ParticleSystem>();
    ps->playOnAwake = false;
    confetti->SetActive(false);
    war->winConfetti = confetti;
    StartBoth();
    int deaths = 0;
    opponent->onDead.AddListener([&] { ++deaths; });
    opponent->health = 1;
    ASSERT_TRUE(opponent->TakeDamage(5));
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(confetti->activeSelf());
    // The effect does not play by itself, so a play count proves that it was started explicitly.
    EXPECT_GE(ps->playCount(), 1);
    EXPECT_FLOAT_EQ(confetti->transform().position().x, player->transform().position().x);
    Run(3.1);
    EXPECT_FALSE(gm->gameEndedForTests());
    Run(0.2);
    EXPECT_TRUE(gm->gameEndedForTests());
    // The listener added above is gone once the level has ended.
    EXPECT_EQ(opponent->onDead.listenerCount(), 0);
}

TEST_F(HitsTest, HitEffectsCloserThanAThirdOfASecondPlayOnce) {
    auto* poolGo = GameObject::Create("Pool");
    auto* effect = GameObject::CreateRoot(engine.templates(), "Hit");
    effect->AddComponent<engine::ParticleSystem>()->playOnAwake = false;
    auto* pool = poolGo->AddComponent<SomePool>();
    pool->PooledObject = effect;
    // An empty pool makes a new object for each request, so the number of particle systems in the
    // scene equals the number of effects played. The template is not in that count.
    pool->Count = 0;
    gm->HitParticlePool = pool;
    StartBoth();
    opponent->PlayHitParticle({1, 2, 0});
    opponent->PlayHitParticle({1, 2, 0});
    EXPECT_EQ(GameObject::FindObjectsOfType<engine::ParticleSystem>().size(), 1u);
    // Just over a third of a second, so the next effect is allowed again.
    Run(0.35);
    opponent->PlayHitParticle({1, 2, 0});
    EXPECT_EQ(GameObject::FindObjectsOfType<engine::ParticleSystem>().size(), 2u);
}

}  // namespace
