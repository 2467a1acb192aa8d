/*
 * Runs particle systems frame by frame in a real engine and checks counts at chosen frames:
 * particles emitted, particles alive and Play calls. The tests set a system's fields, call Play,
 * advance the engine, then read the counters. Expected numbers follow from a frame of 1/8 s, so
 * changing the frame rate changes them. The last test builds engines of its own to compare whole
 * runs.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/random/Random.h"
#include "platform/render/ParticleSystem.h"

using namespace engine;

namespace {

// 8 frames a second: rates and bursts land on exact frame boundaries.
class ParticleSystemTest : public ::testing::Test {
  protected:
    // A frame lasts 0.125 s, which a float holds exactly, so frame times add up without rounding
    // error.
    ParticleSystemTest() { engine_.SetFrameRate(8); }

    ParticleSystem* MakeSystem(const char* name = "Confetti", Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(name, parent);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->playOnAwake = false;
        return ps;
    }

    Engine engine_;
};

TEST_F(ParticleSystemTest, EmissionFollowsRateBurstsAndCycle) {
    struct Case {
        const char* what;
        bool looping;
        float rate;
        std::vector<ParticleBurst> bursts;
        int frames;
        int64_t emitted;
        bool playingAfter;
    };
    // With a cycle of 1 s, 17 frames reach 2.125 s, so the burst at 0 fires at 0, 1 and 2 s: 3 x
    // 30 = 90. Twelve frames end at 1.5 s, before the second burst at that moment is emitted,
    // which leaves 4. The one shot gives 5 + 10 x 1 = 15. It still counts as playing at 3 s
    // because particles live for 4 s, while the last case, at 6 s, has outlived them.
    const Case cases[] = {
        {"rate only, one second", true, 10, {}, 8, 10, true},
        {"burst at 0 fires once per cycle", true, 0, {{0, 30}}, 17, 90, true},
        {"burst inside the cycle", true, 0, {{0.5f, 4}}, 12, 4, true},
        {"one shot stops emitting after its cycle", false, 10, {{0, 5}}, 24, 15, true},
        {"one shot ends when its particles are gone", false, 0, {{0, 5}}, 48, 5, false},
    };
    for (const Case& c : cases) {
        ParticleSystem* ps = MakeSystem();
        ps->looping = c.looping;
        ps->duration = 1;
        ps->startLifetime = 4;
        ps->rateOverTime = c.rate;
        ps->bursts = c.bursts;
        ps->Play();
        engine_.RunFrames(c.frames);
        EXPECT_EQ(ps->emittedCount(), c.emitted) << c.what;
        EXPECT_EQ(ps->isPlaying(), c.playingAfter) << c.what;
        // Starting a new cycle is not a new play, so looping cases stay at 1 too.
        EXPECT_EQ(ps->playCount(), 1) << c.what;
    }
}

TEST_F(ParticleSystemTest, StopLetsParticlesFinishAndClearRemovesThem) {
    ParticleSystem* ps = MakeSystem();
    ps->startLifetime = 0.5f;
    ps->rateOverTime = 0;
    ps->bursts = {{0, 20}};
    ps->Play();
    engine_.Step();
    EXPECT_EQ(ps->particleCount(), 20);
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    // A lifetime of 0.5 s is four frames. After the first step and these two, the particles are
    // three frames old and alive; two more frames take them past their end.
    engine_.RunFrames(2);
    EXPECT_EQ(ps->particleCount(), 20);  // still flying
    engine_.RunFrames(2);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_EQ(ps->emittedCount(), 20);

    ps->Play();
    engine_.Step();
    EXPECT_EQ(ps->particleCount(), 20);  // a stopped system starts its cycle again
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
    // Clear removes the particles but does not stop the system, unlike Stop, which does the
    // reverse.
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->playCount(), 2);
}

TEST_F(ParticleSystemTest, PlayReachesChildrenAndCountsOnlyExplicitCalls) {
    ParticleSystem* root = MakeSystem("Hit");
    ParticleSystem* sparks = MakeSystem("Sparks", &root->transform());
    // Play must reach a child even when its object is inactive, so this is switched off before the
    // call.
    sparks->gameObject().SetActive(false);
    root->Play();
    root->Play();  // already playing: counted, not restarted
    EXPECT_EQ(root->playCount(), 2);
    EXPECT_EQ(sparks->playCount(), 2);
    EXPECT_TRUE(sparks->isPlaying());
    root->Play(false);
    EXPECT_EQ(sparks->playCount(), 2);

    GameObject* go = GameObject::Create("Auto");
    // The object is inactive before the component is added, so activation is what starts it. That
    // automatic start leaves playCount at 0.
    go->SetActive(false);
    auto* automatic = go->AddComponent<ParticleSystem>();
    go->SetActive(true);
    EXPECT_TRUE(automatic->isPlaying());
    EXPECT_EQ(automatic->playCount(), 0);
    engine_.Step();
    // Deactivating a pooled effect clears it for its next use.
    go->SetActive(false);
    EXPECT_EQ(automatic->particleCount(), 0);
    EXPECT_FALSE(automatic->isPlaying());
}

TEST_F(ParticleSystemTest, SimulationIsRepeatableAndLeavesTheGameStreamAlone) {
    auto run = [](bool withParticles) {
        // A new engine with the same options for each run gives both runs the same starting state.
        Engine engine(Engine::Options{7, 8});
        std::vector<float> out;
        if (withParticles) {
            GameObject* go = GameObject::Create("Smoke");
            go->transform().SetEulerAngles({-90, 0, 0});
            auto* ps = go->AddComponent<ParticleSystem>();
            ps->shapeRadius = 0.5f;
            ps->gravityModifier = 1;
            ps->maxParticles = 12;
            ps->rateOverTime = 40;
            engine.RunFrames(10);
            EXPECT_EQ(ps->particleCount(), 12);
            // Adding back the speed lost to gravity recovers the launch speed upwards, with 5
            // minus the remaining lifetime as the age. At the edge of the cone that is 5 x cos 25°
            // = 4.53, just above the limit of 4.5.
            for (const Particle& p : ps->particles()) {
                out.push_back(p.position.x);
                out.push_back(p.position.y);
                // Emitted upwards within the 25° cone.
                EXPECT_GT(p.velocity.y + 9.81f * (5 - p.lifetime), 5 * 0.9f);
            }
        }
        // Drawn last, this value shows how far the game's random stream has moved. Had the
        // particles used that stream, it would differ from the run without them.
        out.push_back(Random::value());
        return out;
    };
    const std::vector<float> first = run(true);
    // Floats are compared exactly on purpose: twelve positions of two coordinates plus the random
    // value must match bit for bit in value, not roughly.
    EXPECT_EQ(first, run(true));
    EXPECT_EQ(first.back(), run(false).back());
}

}  // namespace
