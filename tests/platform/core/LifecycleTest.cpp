#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/sdk/ServiceTimers.h"
#include "support/Recorder.h"

using namespace engine;
using testing_support::AddRecorder;
using testing_support::Journal;
using testing_support::Recorder;

namespace {

class Lifecycle : public ::testing::Test {
  protected:
    Journal journal;  // outlives the engine, which still reports OnDisable / OnDestroy
    Engine engine;
};

// Awake sees the whole scene: a behaviour that looks another object up by name during Awake.
class FindsSibling : public Behaviour {
    COMPONENT(FindsSibling)
  public:
    bool sawOther = false;
    bool sawOtherBehaviour = false;
    void Awake() override {
        GameObject* other = GameObject::Find("Second");
        sawOther = other != nullptr;
        sawOtherBehaviour = other && other->GetComponent<Recorder>() != nullptr;
    }
};

TEST_F(Lifecycle, SceneObjectsAllExistBeforeAnyAwakeAndAwakeBeforeAnyStart) {
    FindsSibling* finder = nullptr;
    engine.SetBuildList({{"level", [&](Scene&) {
                              GameObject* a = GameObject::Create("First");
                              finder = a->AddComponent<FindsSibling>();
                              AddRecorder(a, journal, "a");
                              AddRecorder(GameObject::Create("Second"), journal, "b");
                          }}});
    engine.LoadSceneNow(0);
    EXPECT_TRUE(finder->sawOther);
    EXPECT_TRUE(finder->sawOtherBehaviour);
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
    engine.Step();
    EXPECT_EQ(journal,
              (Journal{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "b.Start"}));
}

TEST_F(Lifecycle, FirstFrameComesBeforeFirstPhysicsStepAndFrameUpdateInFrameOrder) {
    Recorder* r = AddRecorder(GameObject::Create("x"), journal, "x", true);
    (void)r;
    engine.Tick(0.02);  // exactly one fixed step
    EXPECT_EQ(journal, (Journal{"x.Awake", "x.OnEnable", "x.Start", "x.FixedUpdate", "x.Update",
                                "x.LateUpdate"}));
}

TEST_F(Lifecycle, InactiveObjectsWakeOnlyWhenActivatedAndDisableEnableFollowActivation) {
    GameObject* parent = GameObject::Create("parent");
    GameObject* child = GameObject::Create("child", &parent->transform());
    parent->SetActive(false);
    AddRecorder(child, journal, "c");
    engine.Step();
    EXPECT_TRUE(journal.empty());

    parent->SetActive(true);
    EXPECT_EQ(journal, (Journal{"c.Awake", "c.OnEnable"}));
    parent->SetActive(false);
    parent->SetActive(true);
    EXPECT_EQ(journal, (Journal{"c.Awake", "c.OnEnable", "c.OnDisable", "c.OnEnable"}));
    EXPECT_FALSE(child->GetComponent<Recorder>()->started());
    engine.Step();
    EXPECT_EQ(journal.back(), "c.Start");
}

TEST_F(Lifecycle, DisabledBehaviourAwakesButNeitherEnablesNorStarts) {
    GameObject* go = GameObject::Create("x");
    go->SetActive(false);
    Recorder* r = AddRecorder(go, journal, "x", true);
    r->SetEnabled(false);
    go->SetActive(true);
    engine.Step();
    EXPECT_EQ(journal, (Journal{"x.Awake"}));
    r->SetEnabled(true);
    engine.Tick(0.02);
    EXPECT_EQ(journal, (Journal{"x.Awake", "x.OnEnable", "x.Start", "x.FixedUpdate", "x.Update",
                                "x.LateUpdate"}));
}

TEST_F(Lifecycle, DestroyIsDeferredToFrameEndAndReferencesThenReadNull) {
    GameObject* go = GameObject::Create("doomed");
    GameObject* child = GameObject::Create("child", &go->transform());
    Recorder* r = AddRecorder(child, journal, "c");
    Ref<GameObject> ref(go);
    Ref<Recorder> childRef(r);
    engine.Step();
    journal.clear();

    Object::Destroy(go);
    EXPECT_TRUE(ref);  // still there for the rest of the frame
    EXPECT_TRUE(childRef);
    engine.Step();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(ref, nullptr);
    EXPECT_EQ(journal, (Journal{"c.OnDisable", "c.OnDestroy"}));
    EXPECT_EQ(GameObject::Find("doomed"), nullptr);
}

TEST_F(Lifecycle, DestroyWithDelayWaitsForGameTime) {
    Ref<GameObject> ref(GameObject::Create("later"));
    Object::Destroy(ref.Get(), 0.5f);
    engine.RunSeconds(0.4);
    EXPECT_TRUE(ref);
    engine.RunSeconds(0.2);
    EXPECT_FALSE(ref);
}

TEST_F(Lifecycle, DestroyingOneComponentLeavesTheObject) {
    GameObject* go = GameObject::Create("x");
    Recorder* r = AddRecorder(go, journal, "x");
    Object::Destroy(r);
    engine.Step();
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
    EXPECT_TRUE(Ref<GameObject>(go));
}

TEST_F(Lifecycle, BehavioursRunInWakeOrderEveryFrame) {
    for (const char* name : {"one", "two", "three"})
        AddRecorder(GameObject::Create(name), journal, name, true);
    engine.Step();
    journal.clear();
    engine.Tick(0.0);  // no fixed step, one frame
    EXPECT_EQ(journal, (Journal{"one.Update", "two.Update", "three.Update", "one.LateUpdate",
                                "two.LateUpdate", "three.LateUpdate"}));
}

class Idle : public Behaviour {
    COMPONENT(Idle)
};
class CountsUpdates : public Behaviour {
    COMPONENT(CountsUpdates)
  public:
    int updates = 0;
    void Update() override { ++updates; }
};

// The frame loop learns which hooks a behaviour leaves alone; that must survive disabling,
// re-enabling and the compaction of the wake-order list after many destroys.
TEST_F(Lifecycle, FrameHooksFollowEnableDisableAndDestroys) {
    std::vector<GameObject*> idle;
    for (int i = 0; i < 100; ++i) {
        idle.push_back(GameObject::Create("idle"));
        idle.back()->AddComponent<Idle>();
    }
    auto* counter = GameObject::Create("counter")->AddComponent<CountsUpdates>();
    engine.Step();
    engine.Step();
    EXPECT_EQ(counter->updates, 2);

    counter->SetEnabled(false);
    engine.Step();
    EXPECT_EQ(counter->updates, 2);
    counter->SetEnabled(true);
    engine.Step();
    EXPECT_EQ(counter->updates, 3);

    for (GameObject* go : idle) Object::Destroy(go);
    engine.Step();  // the destroys land at the end of this frame and the list is compacted
    auto* late = GameObject::Create("late")->AddComponent<CountsUpdates>();
    engine.Step();
    engine.Step();
    EXPECT_EQ(counter->updates, 6);
    EXPECT_EQ(late->updates, 2);
    counter->gameObject().SetActive(false);
    engine.Step();
    counter->gameObject().SetActive(true);
    engine.Step();
    EXPECT_EQ(counter->updates, 7);
    EXPECT_EQ(late->updates, 4);
}

// Switches other behaviours on or off, or destroys one, from its own Update.
class Switcher : public Behaviour {
    COMPONENT(Switcher)
  public:
    std::function<void()> action;
    void Update() override {
        if (action) std::exchange(action, nullptr)();
    }
};

// A behaviour switched on by one earlier in the walk still updates in that frame, one switched
// off or destroyed by it does not, whether the walk has reached it yet or not.
TEST_F(Lifecycle, FrameWalkSeesSwitchesMadeDuringIt) {
    auto* before = GameObject::Create("before")->AddComponent<CountsUpdates>();
    auto* switcher = GameObject::Create("switcher")->AddComponent<Switcher>();
    auto* after = GameObject::Create("after")->AddComponent<CountsUpdates>();
    auto* spare = GameObject::Create("spare")->AddComponent<CountsUpdates>();
    for (int i = 0; i < 40; ++i) GameObject::Create("idle")->AddComponent<Idle>();
    auto* far = GameObject::Create("far")->AddComponent<CountsUpdates>();
    engine.Step();
    after->SetEnabled(false);
    engine.Step();
    auto counts = [&] {
        return std::vector<int>{before->updates, after->updates, spare->updates, far->updates};
    };
    EXPECT_EQ(counts(), (std::vector<int>{2, 1, 2, 2}));

    switcher->action = [&] { after->SetEnabled(true); };
    engine.Step();
    EXPECT_EQ(counts(), (std::vector<int>{3, 2, 3, 3}));

    switcher->action = [&] {
        after->SetEnabled(false);
        before->SetEnabled(false);
        Object::DestroyImmediate(&far->gameObject());
    };
    engine.Step();
    EXPECT_EQ((std::vector<int>{before->updates, after->updates, spare->updates}),
              (std::vector<int>{4, 2, 4}));

    switcher->action = [&] { before->SetEnabled(true); };
    engine.Step();  // before's turn has passed: it runs again from the next frame
    engine.Step();
    EXPECT_EQ((std::vector<int>{before->updates, after->updates, spare->updates}),
              (std::vector<int>{5, 2, 6}));
}

TEST_F(Lifecycle, PauseReachesEnabledBehaviours) {
    AddRecorder(GameObject::Create("x"), journal, "x");
    journal.clear();
    engine.SetApplicationPaused(true);
    engine.SetApplicationPaused(false);
    EXPECT_EQ(journal, (Journal{"x.Pause", "x.Resume"}));
}

// As on a phone, a paused game runs no frames (an ad covers it, or it is in the background):
// its behaviours and clock stand still, the platform's timers go on, and play resumes with it.
TEST_F(Lifecycle, APausedApplicationRunsNoGameFrames) {
    AddRecorder(GameObject::Create("x"), journal, "x", true);
    engine.Step();
    journal.clear();
    engine.SetApplicationPaused(true);
    bool timerRan = false;
    engine::sdk::ServiceTimers::After(0.5, [&] { timerRan = true; });
    const double gameTime = engine.time().time, unscaled = engine.time().unscaledTime;
    engine.RunSeconds(1);
    EXPECT_TRUE(timerRan);
    EXPECT_EQ(journal, (Journal{"x.Pause"}));
    EXPECT_EQ(engine.time().time, gameTime);
    EXPECT_NEAR(engine.time().unscaledTime, unscaled + 1, 1e-6);

    engine.SetApplicationPaused(false);
    journal.clear();
    engine.Step();
    EXPECT_NE(std::find(journal.begin(), journal.end(), "x.Update"), journal.end());
    EXPECT_GT(engine.time().time, gameTime);
}

}  // namespace
