/*
 * Runs tweens on a real engine, frame by frame, and checks values, callback order and lifetimes.
 * Tweens are started through the static Tweens functions, advance when the engine steps, and write
 * either to a transform or to the fixture's float. Timing is counted in frames of 1/60 s, so 0.5 s
 * is 30 frames. Later tests kill, complete, start and destroy things from inside callbacks and use
 * handles after their tween or engine has gone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/tween/Tweens.h"

using namespace engine;

namespace {

// Gives each test a fresh engine, two objects to animate and a plain float, so that no tween
// carries over from one test to the next.
class TweenTest : public ::testing::Test {
  protected:
    // A free float driven by To(), with the object as its target.
    Tween FloatTo(float end, float duration, Object* target = nullptr) {
        // The lambdas capture the fixture, so the tween reads and writes `value` itself. The
        // target serves only to find the tween again for Kill, Complete and IsTweening, or to end
        // it when the object dies; null leaves it without one.
        return Tweens::To(
            target, [this] { return value; }, [this](float v) { value = v; }, end, duration);
    }
    // Samples `value` after each of `frames` frames.
    std::vector<float> Record(int frames) {
        std::vector<float> out;
        for (int i = 0; i < frames; ++i) {
            // The value is noted after the step, so out[i] is the state after i + 1 frames:
            // out[29] is the value at 0.5 s.
            engine.Step();
            out.push_back(value);
        }
        return out;
    }

    // Must stay ahead of `a` and `b`: members are initialised in order, and the Create calls need
    // a running engine.
    Engine engine;
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    float value = 0;
};

TEST_F(TweenTest, EndsExactlyOnTheEndValueAfterItsDuration) {
    const Vector3 end{0.3f, 1.7f, -2.1f};
    for (Ease ease : {Ease::Linear, Ease::OutQuad, Ease::InOutSine, Ease::OutElastic, Ease::OutBack,
                      Ease::InOutBounce}) {
        // Puts the object away from the end again, since the previous ease left it there and the
        // next tween would have nowhere to go.
        a->transform().SetPosition({5, 5, 5});
        int completions = 0;
        Tweens::Move(a->transform(), end, 0.5f).SetEase(ease).OnComplete([&] { ++completions; });
        // One frame short of 0.5 s: the tween must still be active and not yet completed.
        engine.RunFrames(29);
        EXPECT_TRUE(Tweens::IsTweening(&a->transform())) << EaseName(ease);
        EXPECT_EQ(completions, 0);
        engine.Step();  // 30 frames of 1/60 s
        // Compared exactly, so the last frame has to land on the end value itself, even for eases
        // that overshoot or bounce.
        EXPECT_EQ(a->transform().position(), end) << EaseName(ease);
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(Tweens::IsTweening(&a->transform()));
        // Further frames must not run the completion a second time.
        engine.RunFrames(3);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(TweenTest, OvershootingEasesPassTheEndThenSettleOnIt) {
    for (Ease ease : {Ease::OutElastic, Ease::OutBack}) {
        value = 0;
        FloatTo(1, 1.0f).SetEase(ease);
        const auto samples = Record(60);
        EXPECT_GT(*std::max_element(samples.begin(), samples.end()), 1.05f) << EaseName(ease);
        EXPECT_EQ(samples.back(), 1.0f);
    }
    // The default ease does not overshoot, and is OutQuad: three quarters of the way at half time.
    value = 0;
    FloatTo(1, 1.0f);
    const auto samples = Record(60);
    // Sample 29 is at 0.5 s of 1 s, where OutQuad gives 1 - 0.5 * 0.5 = 0.75.
    EXPECT_NEAR(samples[29], 0.75f, 1e-4f);
    EXPECT_LE(*std::max_element(samples.begin(), samples.end()), 1.0f);
}

TEST_F(TweenTest, YoyoGoesUpThenBackDownAndEndsAtTheStart) {
    int completions = 0;
    // The duration is that of one loop, so two loops take 60 frames. The completion belongs to the
    // whole tween and runs once, not once per loop.
    FloatTo(100, 0.5f).SetLoops(2, LoopType::Yoyo).OnComplete([&] { ++completions; });
    const auto samples = Record(60);
    EXPECT_NEAR(samples[29], 100.0f, 1e-3f);  // top at the end of the first loop
    EXPECT_TRUE(std::is_sorted(samples.begin(), samples.begin() + 30));
    // The second loop plays backwards, so samples 30 to 59 must not rise.
    EXPECT_TRUE(std::is_sorted(samples.begin() + 30, samples.end(), std::greater<>()));
    EXPECT_EQ(samples.back(), 0.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, RestartLoopsJumpBackToTheStartEachLoop) {
    int completions = 0;
    FloatTo(10, 0.5f).SetEase(Ease::Linear).SetLoops(3).OnComplete([&] { ++completions; });
    const auto samples = Record(90);
    // Each loop lasts 30 frames, so samples 14, 44 and 74 are all 0.25 s into their own loop: 10 *
    // 0.5 = 5.
    EXPECT_NEAR(samples[14], 5.0f, 1e-3f);
    EXPECT_NEAR(samples[44], 5.0f, 1e-3f);  // half way through the second loop
    EXPECT_NEAR(samples[74], 5.0f, 1e-3f);
    // Only the loops before the last jump back; the final one rests on the end value.
    EXPECT_EQ(samples.back(), 10.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, EndlessYoyoKeepsRunningUntilCompletedThenSitsOnTheEnd) {
    FloatTo(1, 0.25f, a).SetLoops(-1, LoopType::Yoyo);
    // At 15 frames a loop this is 40 loops, after which the tween must still be running.
    engine.RunFrames(600);
    EXPECT_TRUE(Tweens::IsTweening(a));
    engine.RunFrames(8);  // somewhere inside a loop
    // An endless tween has no final loop to jump to, so Complete settles on the end value, here 1,
    // and returns the number of tweens it finished.
    EXPECT_EQ(Tweens::Complete(a), 1);
    EXPECT_EQ(value, 1.0f);
    EXPECT_FALSE(Tweens::IsTweening(a));
}

TEST_F(TweenTest, DelayHoldsTheStartThenRunsTheFullDuration) {
    value = 3;
    std::vector<std::string> events;
    FloatTo(7, 0.5f)
        .SetDelay(0.5f)
        .SetEase(Ease::Linear)
        .OnStart([&] { events.push_back("start " + std::to_string(engine.time().frameCount)); })
        .OnComplete(
            [&] { events.push_back("complete " + std::to_string(engine.time().frameCount)); });
    // 30 frames of delay, 30 of tween and one more to show that nothing happens afterwards.
    const auto samples = Record(61);
    // After 29 frames the delay is still running, so the value has not left 3.
    EXPECT_EQ(samples[28], 3.0f);
    EXPECT_NEAR(samples[44], 5.0f, 1e-3f);  // 0.75 s: half of the tween proper
    EXPECT_EQ(samples[59], 7.0f);
    // OnStart waits for the delay to run out at frame 30 instead of firing when the tween is
    // created.
    EXPECT_EQ(events, (std::vector<std::string>{"start 30", "complete 60"}));
}

TEST_F(TweenTest, DelayedCallFiresOnceAfterItsDelay) {
    int calls = 0;
    Tween t = Tweens::DelayedCall(0.5f, [&] { ++calls; });
    engine.RunFrames(29);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(t.IsActive());
    engine.Step();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(t.IsActive());
    engine.RunFrames(60);
    EXPECT_EQ(calls, 1);
    // Not owned by a behaviour: killing the handle is the way to stop it.
    Tween killed = Tweens::DelayedCall(0.1f, [&] { ++calls; });
    // Killed before its 0.1 s, or 6 frames, have passed, so the 30 frames below must not raise the
    // count.
    killed.Kill();
    engine.RunFrames(30);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, CompleteJumpsToTheEndOfTheFinalLoopAndRunsTheCompletion) {
    std::vector<std::string> events;
    a->transform().SetLocalScale({1, 1, 1});
    Tweens::Scale(a->transform(), 2.0f, 1.0f)
        .SetDelay(1.0f)
        .OnStart([&] { events.push_back("start"); })
        .OnUpdate([&] { events.push_back("update"); })
        .OnComplete([&] { events.push_back("complete"); })
        .OnKill([&] { events.push_back("kill"); });
    engine.RunFrames(5);  // still inside the delay
    // Completing inside the delay skips the rest of it but still runs the callbacks in their
    // normal order, with a single update. A second Complete finds nothing and returns 0.
    EXPECT_EQ(Tweens::Complete(&a->transform()), 1);
    EXPECT_EQ(a->transform().localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(events, (std::vector<std::string>{"start", "update", "complete", "kill"}));
    EXPECT_EQ(Tweens::Complete(&a->transform()), 0);

    // A yoyo with an even loop count ends where it began; Kill(target, true) completes too.
    value = 4;
    // The last loop of this yoyo runs from 9 back to 4, so completing it restores 4 rather than
    // jumping to 9.
    FloatTo(9, 1.0f, b).SetLoops(2, LoopType::Yoyo);
    engine.RunFrames(10);
    EXPECT_EQ(Tweens::Kill(b, true), 1);
    EXPECT_EQ(value, 4.0f);
}

TEST_F(TweenTest, KillPerTargetStopsOnlyThatTargetsTweens) {
    bool aCompleted = false, aKilled = false;
    Tweens::LocalMoveX(a->transform(), 10, 1.0f).OnComplete([&] { aCompleted = true; }).OnKill([&] {
        aKilled = true;
    });
    Tweens::LocalMoveY(a->transform(), 10, 1.0f);
    Tweens::LocalMoveX(b->transform(), 10, 1.0f);
    engine.RunFrames(30);
    const Vector3 stoppedAt = a->transform().localPosition();
    // Counts both tweens on a's transform. A plain Kill runs OnKill but not OnComplete and leaves
    // the object where it was, about half way.
    EXPECT_EQ(Tweens::Kill(&a->transform()), 2);
    EXPECT_TRUE(aKilled);
    EXPECT_FALSE(aCompleted);
    EXPECT_FALSE(Tweens::IsTweening(&a->transform()));
    EXPECT_TRUE(Tweens::IsTweening(&b->transform()));
    engine.RunFrames(30);
    EXPECT_EQ(a->transform().localPosition(), stoppedAt);
    EXPECT_EQ(b->transform().localPosition().x, 10.0f);
}

TEST_F(TweenTest, KillAllAndCompleteAllReachEveryTween) {
    FloatTo(1, 1.0f, a);
    Tweens::MoveX(b->transform(), 5, 1.0f);
    int calls = 0;
    Tweens::DelayedCall(3, [&] { ++calls; });
    // The delayed call counts as a tween too: completing it makes the call at once instead of
    // after 3 s.
    EXPECT_EQ(Tweens::CompleteAll(), 3);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(b->transform().position().x, 5.0f);
    EXPECT_EQ(calls, 1);
    FloatTo(0, 1.0f, a);
    Tweens::DelayedCall(3, [&] { ++calls; });
    EXPECT_EQ(Tweens::KillAll(), 2);
    // 200 frames are about 3.3 s, past the delay of 3 s, so a call that had survived KillAll would
    // show up here.
    engine.RunFrames(200);
    EXPECT_EQ(value, 1.0f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, DestroyedTargetEndsItsTweensWithoutTouchingIt) {
    GameObject* child = GameObject::Create("child", &a->transform());
    bool killed = false, completed = false;
    Tweens::Move(child->transform(), {1, 2, 3}, 1.0f)
        .OnKill([&] { killed = true; })
        .OnComplete([&] { completed = true; });
    Tweens::ShakeRotation(a->transform(), 1.0f, 20.0f);
    FloatTo(5, 1.0f, child);
    Tweens::Scale(b->transform(), 3.0f, 1.0f);
    engine.RunFrames(10);
    // Kept only as a key for the lookups below; it must not be dereferenced once the object is
    // destroyed.
    Transform* dead = &child->transform();
    Object::DestroyImmediate(a);  // frees the child with its parent
    engine.RunFrames(60);         // the sanitizer build catches any write to the freed objects
    // Losing the target counts as a kill, not a completion.
    EXPECT_TRUE(killed);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(Tweens::IsTweening(dead));
    EXPECT_EQ(Tweens::Kill(dead), 0);
    // b's scale tween has also finished by now, after 70 frames against the 60 it needs, so
    // nothing is left.
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    EXPECT_EQ(b->transform().localScale(), Vector3(3, 3, 3));

    // A deferred destroy frees the object at the end of the frame; its tween goes next frame.
    Tweens::MoveY(b->transform(), 9, 1.0f);
    Object::Destroy(b);
    engine.RunFrames(3);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, TimeScaleZeroStallsScaledTweensWhileUnscaledOnesGoOn) {
    Time::SetTimeScale(0);
    Tweens::LocalMoveX(a->transform(), 4, 0.5f);
    Tweens::LocalMoveX(b->transform(), 4, 0.5f).SetUnscaled();
    // A scale of 0 also stops the fixed steps, so this tween stalls just as the scaled one does.
    Tweens::LocalMoveY(a->transform(), 4, 0.5f).SetUpdate(TweenUpdate::Fixed);
    int scaledCalls = 0, realCalls = 0;
    Tweens::DelayedCall(0.25f, [&] { ++scaledCalls; });
    // The last argument makes the delay run on unscaled time, so this call fires while the scaled
    // one waits.
    Tweens::DelayedCall(
        0.25f, [&] { ++realCalls; }, true);
    engine.RunFrames(30);
    EXPECT_EQ(a->transform().localPosition(), Vector3(0, 0, 0));
    EXPECT_EQ(b->transform().localPosition().x, 4.0f);
    EXPECT_EQ(scaledCalls, 0);
    EXPECT_EQ(realCalls, 1);

    Time::SetTimeScale(1);
    engine.RunFrames(30);
    // The stalled tweens lost nothing: they need their full 0.5 s from here. The x and y tweens
    // share one transform without overwriting each other's axis.
    EXPECT_EQ(a->transform().localPosition(), Vector3(4, 4, 0));
    EXPECT_EQ(scaledCalls, 1);
}

TEST_F(TweenTest, PhysicsStepTweensAdvanceOnlyInWholeFixedSteps) {
    FloatTo(1, 0.2f).SetEase(Ease::Linear).SetUpdate(TweenUpdate::Fixed);
    const int64_t stepsBefore = engine.time().fixedStepCount;
    int64_t previousSteps = 0;
    int framesWithoutStep = 0;
    while (value < 1.0f) {
        const float before = value;
        engine.Step();
        const int64_t steps = engine.time().fixedStepCount - stepsBefore;
        // Each fixed step of 0.02 s covers a tenth of the 0.2 s, so after 3 steps the value is
        // 0.3, however many frames have passed.
        EXPECT_NEAR(value, static_cast<float>(steps) * 0.02f / 0.2f, 1e-4f);
        if (steps == previousSteps) {
            ++framesWithoutStep;
            EXPECT_EQ(value, before);
        }
        previousSteps = steps;
        // Ends the loop if the tween never reaches 1; otherwise the test would hang.
        ASSERT_LT(engine.time().frameCount, 100);
    }
    // 60 frames a second against 50 steps: some frames run no step, and the tween holds there.
    EXPECT_GT(framesWithoutStep, 0);
    EXPECT_EQ(engine.time().fixedStepCount - stepsBefore, 10);
}

TEST_F(TweenTest, RelativeEndsAndSingleAxesComposeWithOtherTweens) {
    a->transform().SetPosition({1, 1, 1});
    // Relative makes 2 an offset: x goes from 1 to 1 + 2 = 3. The y tween is absolute and ends on
    // 4, and z keeps its 1.
    Tweens::MoveX(a->transform(), 2, 0.5f).SetRelative();
    Tweens::MoveY(a->transform(), 4, 0.25f);
    engine.RunFrames(30);
    EXPECT_EQ(a->transform().position(), Vector3(3, 4, 1));

    // Local values under a moved parent stay local; world values account for the parent.
    b->transform().SetParent(&a->transform(), false);
    b->transform().SetLocalPosition({0, 0, 0});
    Tweens::LocalMoveZ(b->transform(), 2, 0.5f);
    engine.RunFrames(30);
    EXPECT_EQ(b->transform().localPosition(), Vector3(0, 0, 2));
    Tweens::Move(b->transform(), {0, 0, 0}, 0.5f);
    engine.RunFrames(30);
    // The parent stands at (3, 4, 1) without rotation or scaling, so reaching the world origin
    // takes its negated position as the local one.
    EXPECT_EQ(b->transform().localPosition(), Vector3(-3, -4, -1));
}

TEST_F(TweenTest, RotationTakesTheShortestWayToItsEulerAngles) {
    a->transform().SetLocalEulerAngles({0, 0, 350});
    // From 350 to 10 degrees the short way is 20 degrees through 0, so half time lies at 0. Going
    // the long way would put it at 180.
    Tweens::LocalRotate(a->transform(), {0, 0, 10}, 1.0f).SetEase(Ease::Linear);
    engine.RunFrames(30);
    EXPECT_NEAR(Mathf::DeltaAngle(a->transform().localEulerAngles().z, 0.0f), 0.0f, 0.5f);
    engine.RunFrames(30);
    EXPECT_EQ(a->transform().localRotation(), Quaternion::Euler(0, 0, 10));

    // World rotation under a turned parent.
    a->transform().SetLocalEulerAngles({0, 90, 0});
    b->transform().SetParent(&a->transform());
    Tweens::Rotate(b->transform(), {0, 0, -60}, 1.5f);
    engine.RunFrames(90);
    // Measured as an angle with a tolerance, since the world rotation is composed from the
    // parent's and rounds on the way.
    EXPECT_LT(Quaternion::Angle(b->transform().rotation(), Quaternion::Euler(0, 0, -60)), 0.05f);
}

TEST_F(TweenTest, ColourAndVectorValuesLerpPerChannel) {
    Color c = Color::white();
    Vector3 v{};
    Tweens::To(
        a, [&] { return c; }, [&](Color x) { c = x; }, Color{0, 0.5f, 1, 0}, 1.0f)
        .SetEase(Ease::Linear);
    Tweens::To(
        a, [&] { return v; }, [&](Vector3 x) { v = x; }, Vector3{2, 4, 6}, 1.0f)
        .SetEase(Ease::Linear);
    engine.RunFrames(30);
    // Half way from white to (0, 0.5, 1, 0): red and alpha reach 0.5, green 0.75, and blue stays
    // at 1.
    EXPECT_NEAR(c.r, 0.5f, 1e-4f);
    EXPECT_NEAR(c.g, 0.75f, 1e-4f);
    EXPECT_NEAR(c.b, 1.0f, 1e-4f);
    EXPECT_NEAR(c.a, 0.5f, 1e-4f);
    EXPECT_NEAR(v.y, 2.0f, 1e-4f);
    engine.RunFrames(30);
    EXPECT_EQ(c, (Color{0, 0.5f, 1, 0}));
    EXPECT_EQ(v, Vector3(2, 4, 6));

    std::vector<float> shown;
    Tweens::Float(50, 100, 1.0f, [&](float x) { shown.push_back(x); }).SetEase(Ease::Linear);
    engine.RunFrames(60);
    // The setter runs once per frame and not at creation, so 60 frames give exactly 60 values.
    ASSERT_EQ(shown.size(), 60u);
    EXPECT_NEAR(shown[29], 75.0f, 1e-3f);
    EXPECT_EQ(shown.back(), 100.0f);
}

// Runs a shake of 0.5 s in an engine of its own, seeded with `seed`, and returns how many degrees
// the object is off its rest rotation after each of the 30 frames. The rest rotation is not
// identity, so a shake that ended on zero angles would be noticed.
std::vector<float> ShakeAngles(uint64_t seed) {
    Engine e(Engine::Options{.seed = seed});
    GameObject* go = GameObject::Create("render");
    go->transform().SetLocalEulerAngles({0, 0, 20});
    const Quaternion rest = go->transform().localRotation();
    Tweens::ShakeRotation(go->transform(), 0.5f, Vector3{0, 0, 30}, 3, 30);
    std::vector<float> angles;
    for (int i = 0; i < 30; ++i) {
        e.Step();
        angles.push_back(Quaternion::Angle(go->transform().localRotation(), rest));
    }
    EXPECT_EQ(go->transform().localRotation(), rest);  // back exactly where it started
    return angles;
}

TEST_F(TweenTest, ShakeRotationSwingsWithinItsStrengthAndReturnsDeterministically) {
    const auto first = ShakeAngles(7);
    EXPECT_GT(*std::max_element(first.begin(), first.end()), 15.0f);
    // The strength bounds the swing at 30 degrees; the extra 0.01 allows for rounding in the
    // angle.
    EXPECT_LE(*std::max_element(first.begin(), first.end()), 30.01f);
    // The same seed must give identical floats and another seed a different shake, so the
    // randomness comes from the engine's seed.
    EXPECT_EQ(first, ShakeAngles(7));
    EXPECT_NE(first, ShakeAngles(8));
}

TEST_F(TweenTest, CallbacksMayKillCompleteAndStartTweens) {
    // Killing itself from its own update: no completion, no further updates.
    int updates = 0;
    bool completed = false;
    Tween self;
    // The lambda captures `self` by reference and so sees the handle assigned here, which is why
    // it is declared beforehand.
    self = FloatTo(1, 1.0f).OnUpdate([&] {
        if (++updates == 3) self.Kill();
    });
    self.OnComplete([&] { completed = true; });
    engine.RunFrames(70);
    EXPECT_EQ(updates, 3);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(self.IsActive());

    // A chain: each completion starts the next tween on the same target, which picks up the
    // values of then and first moves in the following frame.
    a->transform().SetLocalEulerAngles({0, 0, 0});
    float zAtChain = -1;
    // 0.125 s is 7.5 frames, so each short tween ends on its 8th frame. The chain turns z from 0
    // to 10, then to 10 - 30 = -20, then back to 0.
    Tweens::LocalRotate(a->transform(), {0, 0, 10}, 0.125f).OnComplete([&] {
        zAtChain = a->transform().localEulerAngles().z;
        Tweens::LocalRotate(a->transform(), a->transform().localEulerAngles() - Vector3{0, 0, 30},
                            0.125f)
            .OnComplete([&] {
                Tweens::LocalRotate(a->transform(), {0, 0, 0}, 0.75f);
            });
    });
    engine.RunFrames(8);
    EXPECT_NEAR(zAtChain, 10.0f, 1e-3f);
    // Still 10 after the frame that started the second tween, because a tween started in a
    // callback does not move until the next frame.
    EXPECT_NEAR(a->transform().localEulerAngles().z, 10.0f, 1e-3f);
    engine.RunFrames(8);
    EXPECT_NEAR(Mathf::DeltaAngle(a->transform().localEulerAngles().z, -20.0f), 0.0f, 1e-3f);
    engine.RunFrames(45);
    EXPECT_FALSE(Tweens::IsTweening(&a->transform()));
    EXPECT_LT(Quaternion::Angle(a->transform().localRotation(), Quaternion::identity()), 0.01f);

    // Stopping everything from inside a callback, while the pass is still running.
    int others = 0;
    // This tween was created first and so updates first; the two after it are killed before their
    // setters ever run.
    FloatTo(1, 1.0f).OnUpdate([&] { Tweens::KillAll(); });
    Tweens::Float(0, 1, 1.0f, [&](float) { ++others; });
    Tweens::Float(0, 1, 1.0f, [&](float) { ++others; });
    engine.RunFrames(5);
    EXPECT_EQ(others, 0);
    EXPECT_EQ(Tweens::ActiveCount(), 0);

    // A completion that starts a new tween on the target being completed: CompleteAll only
    // finishes the tweens that existed when it was called.
    Tweens::Scale(b->transform(), 2.0f, 1.0f).OnComplete([&] {
        Tweens::Scale(b->transform(), 1.0f, 0.25f);
        Tweens::Complete(&a->transform());
    });
    Tweens::MoveX(a->transform(), 3, 1.0f);
    // Only the scale tween is counted. The move had already been finished by the nested Complete
    // when its turn came, and the tween started in the callback is left running.
    EXPECT_EQ(Tweens::CompleteAll(), 1);  // the nested Complete finished the other one
    EXPECT_EQ(a->transform().position().x, 3.0f);
    EXPECT_TRUE(Tweens::IsTweening(&b->transform()));
    engine.RunFrames(15);
    EXPECT_EQ(b->transform().localScale(), Vector3(1, 1, 1));

    // A callback that destroys the target at once ends the tween on the spot.
    GameObject* doomed = GameObject::Create("doomed");
    Tweens::MoveX(doomed->transform(), 5, 1.0f).OnUpdate([&] {
        // The exchange clears `doomed` before the object is destroyed, so a further run of the
        // callback would not destroy it twice.
        if (doomed) Object::DestroyImmediate(std::exchange(doomed, nullptr));
    });
    engine.RunFrames(5);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, HandlesOutliveTheirTweensAndTheirEngine) {
    Tween done = FloatTo(1, 0.1f);
    engine.RunFrames(10);
    EXPECT_FALSE(done.IsActive());
    int kills = 0;
    // Calls on the handle of a finished tween do nothing but can still be chained; the OnKill
    // added here never runs.
    done.OnKill([&] { ++kills; }).SetEase(Ease::InBack).SetDelay(1);
    done.Kill();
    done.Complete();
    EXPECT_EQ(kills, 0);
    EXPECT_EQ(value, 1.0f);

    Tween orphan;
    {
        Engine inner;
        GameObject* go = GameObject::Create("x");
        orphan = Tweens::Scale(go->transform(), 2.0f, 1.0f);
        EXPECT_TRUE(orphan.IsActive());
        EXPECT_EQ(orphan.target(), &go->transform());
    }
    // Destroying the inner engine ended the tween, so the handle reports inactive with a null
    // target, and the Kill below has nothing to act on.
    EXPECT_FALSE(orphan.IsActive());
    EXPECT_EQ(orphan.target(), nullptr);
    orphan.Kill(true);
    EXPECT_FALSE(Tween{}.IsActive());
}

}  // namespace
