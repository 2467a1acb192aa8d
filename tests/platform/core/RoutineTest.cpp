/*
 * Drives coroutines on an engine that is advanced by hand and reads the order of their resumptions
 * from a log of strings. Waiter has a small routine for each kind of wait, which adds a line when
 * it resumes. A test starts a routine, moves time on with Step, Tick, RunFrames or RunSeconds,
 * then compares the log, so a missing resumption and an extra one both show.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

using namespace engine;

namespace {

class Waiter : public Behaviour {
    COMPONENT(Waiter)
  public:
    std::vector<std::string> log;

    Routine GameWait(float s) {
        // Logged before the first wait, so its presence right after StartCoroutine shows that the
        // body ran inside that call.
        log.push_back("begin");
        co_await WaitForSeconds{s};
        log.push_back("game");
    }
    Routine RealWait(float s) {
        co_await WaitForSecondsRealtime{s};
        log.push_back("real");
    }
    Routine Frames() {
        for (int i = 0; i < 3; ++i) {
            co_await NextFrame{};
            log.push_back("frame " + std::to_string(Time::frameCount()));
        }
    }
    Routine Inner() {
        co_await NextFrame{};
        log.push_back("inner");
    }
    Routine Outer() {
        co_await Inner();
        log.push_back("outer");
    }
    Routine Physics() {
        co_await WaitForFixedUpdate{};
        log.push_back("fixed");
    }
};

class Routines : public ::testing::Test {
  protected:
    // Members are initialised in declaration order: the engine must exist before the object is
    // created, and the object before its component is added.
    Engine engine;
    GameObject* go = GameObject::Create("w");
    Waiter* w = go->AddComponent<Waiter>();
};

TEST_F(Routines, RunsToFirstWaitAtOnceAndResumesWhenGameTimeIsDue) {
    w->StartCoroutine(w->GameWait(0.5f));
    EXPECT_EQ(w->log, (std::vector<std::string>{"begin"}));
    // The wait is 0.5 s: 0.45 s falls short of it, and the next 0.1 s makes 0.55 s, which passes
    // it.
    engine.RunSeconds(0.45);
    EXPECT_EQ(w->log.size(), 1u);
    engine.RunSeconds(0.1);
    EXPECT_EQ(w->log, (std::vector<std::string>{"begin", "game"}));
}

TEST_F(Routines, GameTimeWaitStallsAtTimeScaleZeroWhileRealTimeWaitGoesOn) {
    Time::SetTimeScale(0);
    w->StartCoroutine(w->GameWait(0.1f));
    w->StartCoroutine(w->RealWait(0.1f));
    engine.RunSeconds(1.0);
    EXPECT_EQ(w->log, (std::vector<std::string>{"begin", "real"}));
    Time::SetTimeScale(1);
    engine.RunSeconds(0.2);
    EXPECT_EQ(w->log, (std::vector<std::string>{"begin", "real", "game"}));
}

TEST_F(Routines, NextFrameResumesOncePerFrameNeverInTheFrameItBegan) {
    engine.Step();  // frame 1
    w->StartCoroutine(w->Frames());
    engine.RunFrames(3);
    EXPECT_EQ(w->log, (std::vector<std::string>{"frame 2", "frame 3", "frame 4"}));
}

TEST_F(Routines, AwaitingARoutineRunsItToItsEndFirst) {
    w->StartCoroutine(w->Outer());
    // One step is enough for both lines: Inner resumes and ends, and Outer goes on within the same
    // step.
    engine.Step();
    EXPECT_EQ(w->log, (std::vector<std::string>{"inner", "outer"}));
}

TEST_F(Routines, FixedStepWaitResumesAfterTheNextPhysicsStepOnly) {
    w->StartCoroutine(w->Physics());
    engine.Tick(0.01);  // no fixed step yet
    EXPECT_TRUE(w->log.empty());
    // The two ticks add up to 0.02 s, which brings the first fixed step.
    engine.Tick(0.01);
    EXPECT_EQ(w->log, (std::vector<std::string>{"fixed"}));
}

TEST_F(Routines, StopOneStopAllAndStopOnDeactivationOrDestroy) {
    RoutineHandle a = w->StartCoroutine(w->GameWait(0.1f));
    w->StartCoroutine(w->RealWait(0.1f));
    w->StopCoroutine(a);
    engine.RunSeconds(0.2);
    EXPECT_EQ(w->log, (std::vector<std::string>{"begin", "real"}));

    w->log.clear();
    w->StartCoroutine(w->GameWait(0.1f));
    w->StopAllCoroutines();
    engine.RunSeconds(0.2);
    EXPECT_EQ(w->log, (std::vector<std::string>{"begin"}));

    w->log.clear();
    w->StartCoroutine(w->GameWait(0.1f));
    // Deactivating the object ends the routine for good; activating it again does not bring it
    // back, so "game" is never logged.
    go->SetActive(false);
    go->SetActive(true);
    engine.RunSeconds(0.2);
    EXPECT_EQ(w->log, (std::vector<std::string>{"begin"}));

    int calls = 0;
    w->Invoke([&] { ++calls; }, 0.1f);
    Object::Destroy(go);
    engine.RunSeconds(0.5);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(engine.runningRoutineCount(), 0);
}

TEST_F(Routines, DisablingOnlyTheBehaviourKeepsItsRoutines) {
    w->StartCoroutine(w->GameWait(0.1f));
    // Unlike deactivating the object, disabling the component alone leaves the wait running to its
    // end.
    w->SetEnabled(false);
    engine.RunSeconds(0.2);
    EXPECT_EQ(w->log, (std::vector<std::string>{"begin", "game"}));
}

TEST_F(Routines, InvokeAndInvokeRepeatingAndCancel) {
    int once = 0, repeated = 0;
    w->Invoke([&] { ++once; }, 0.25f);
    w->InvokeRepeating([&] { ++repeated; }, 0.1f, 0.2f);
    EXPECT_TRUE(w->IsInvoking());
    engine.RunSeconds(0.55);  // repeats at 0.1, 0.3, 0.5
    EXPECT_EQ(once, 1);
    EXPECT_EQ(repeated, 3);
    // By now the single call has fired, so only the repeating one, next due at 0.7 s, is left to
    // cancel.
    w->CancelInvoke();
    EXPECT_FALSE(w->IsInvoking());
    engine.RunSeconds(1);
    EXPECT_EQ(repeated, 3);
}

TEST_F(Routines, ARoutineCannotStartOnAnInactiveObject) {
    go->SetActive(false);
    EXPECT_FALSE(w->StartCoroutine(w->GameWait(0.1f)));
    EXPECT_EQ(engine.runningRoutineCount(), 0);
}

}  // namespace
