/*
 * Exercises scene loading and the searches over the object tree. The scene tests build scenes from
 * a list of callbacks and record the order of events in a journal shared by the listener and the
 * recorder components. The search tests share one small tree with an inactive, tagged object in
 * it, so that each lookup shows whether it skips inactive objects, in what order it walks, and how
 * it follows changes of parent or sibling order.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "support/Recorder.h"

using namespace engine;
using testing_support::AddRecorder;
using testing_support::Journal;

namespace {

TEST(Scenes, LoadReplacesEverythingButSurvivorsThenCallsLoadedBeforeAnyStart) {
    // Declared before the engine so that it outlives it: the scene callbacks and the listener hold
    // it by reference.
    Journal journal;
    Engine engine;
    // A scene's build number is its position in this list: boot is 0 and level is 1.
    engine.SetBuildList({{"boot",
                          [&](Scene&) {
                              GameObject* keeper = GameObject::Create("Keeper");
                              Object::DontDestroyOnLoad(keeper);
                              GameObject::Create("BootOnly");
                          }},
                         {"level", [&](Scene&) {
                              AddRecorder(GameObject::Create("LevelObject"), journal, "lvl");
                          }}});
    engine.AddSceneLoadedListener([&](Scene& s) { journal.push_back("loaded " + s.name()); });
    engine.LoadSceneNow(0);
    // A Ref tests false once its object is destroyed, so it can be checked after the load, when a
    // plain pointer to BootOnly would dangle.
    Ref<GameObject> bootOnly(GameObject::Find("BootOnly"));
    Ref<GameObject> keeper(GameObject::Find("Keeper"));

    engine.LoadScene(1);  // deferred to the end of the frame
    EXPECT_EQ(engine.activeScene().buildIndex(), 0);
    engine.Step();
    EXPECT_EQ(engine.activeScene().buildIndex(), 1);
    EXPECT_FALSE(bootOnly);
    EXPECT_TRUE(keeper);
    EXPECT_NE(GameObject::Find("LevelObject"), nullptr);
    // Awake and OnEnable run while the level is being built, the loaded listener comes after them,
    // and Start waits for the following step.
    EXPECT_EQ(journal, (Journal{"loaded boot", "lvl.Awake", "lvl.OnEnable", "loaded level"}));
    engine.Step();
    EXPECT_EQ(journal.back(), "lvl.Start");
}

TEST(Scenes, UnknownBuildNumberIsLoggedAndIgnored) {
    Engine engine;
    LogCapture log;
    engine.SetBuildList({{"only", nullptr}});
    engine.LoadScene(3);
    engine.Step();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "scene 3 is not in the build list (1 scenes)"));
}

class Searches : public ::testing::Test {
  protected:
    // root
    //   a (tag T)
    //     a1 (inactive, tag T)
    //     a2 (tag T)
    //   b
    Journal j;
    Engine engine;
    GameObject* root = GameObject::Create("root");
    // Creation order sets sibling order: a comes before b, and a1 before a2. The tests rely on
    // this for their expected lists and indices.
    GameObject* a = GameObject::Create("a", &root->transform());
    GameObject* a1 = GameObject::Create("a1", &a->transform());
    GameObject* a2 = GameObject::Create("a2", &a->transform());
    GameObject* b = GameObject::Create("b", &root->transform());
    void SetUp() override {
        for (GameObject* g : {a, a1, a2}) g->tag = "T";
        a1->SetActive(false);
    }
};

TEST_F(Searches, WalkDepthFirstInSiblingOrderAndSkipInactiveUnlessAsked) {
    // Each recorder is labelled with its object's name, so a list of labels shows the order of the
    // walk.
    for (GameObject* g : {root, a, a1, a2, b}) AddRecorder(g, j, g->name);
    auto names = [](const std::vector<testing_support::Recorder*>& rs) {
        std::vector<std::string> out;
        for (auto* r : rs) out.push_back(r->label);
        return out;
    };
    EXPECT_EQ(names(root->GetComponentsInChildren<testing_support::Recorder>()),
              (std::vector<std::string>{"root", "a", "a2", "b"}));
    EXPECT_EQ(names(root->GetComponentsInChildren<testing_support::Recorder>(true)),
              (std::vector<std::string>{"root", "a", "a1", "a2", "b"}));
    EXPECT_EQ(a->GetComponentInChildren<testing_support::Recorder>()->label, "a");
    EXPECT_EQ(a2->GetComponentInParent<testing_support::Recorder>()->label, "a2");
    // An inactive start object is skipped; its active ancestors are still searched.
    EXPECT_EQ(a1->GetComponentInParent<testing_support::Recorder>()->label, "a");
    EXPECT_EQ(a1->GetComponentInParent<testing_support::Recorder>(true)->label, "a1");
    // Five objects carry a recorder, but the inactive a1 is not counted.
    EXPECT_EQ(GameObject::FindObjectsOfType<testing_support::Recorder>().size(), 4u);
}

TEST_F(Searches, FindByNamePathAndTag) {
    EXPECT_EQ(GameObject::Find("a2"), a2);
    // The global Find passes over the inactive a1, while Find on a transform, given a path
    // relative to it, does return it.
    EXPECT_EQ(GameObject::Find("a1"), nullptr);
    EXPECT_EQ(GameObject::Find("root/a/a2"), a2);
    EXPECT_EQ(root->transform().Find("a/a1"), &a1->transform());  // includes inactive
    EXPECT_EQ(GameObject::FindWithTag("T"), a);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("T"), (std::vector<GameObject*>{a, a2}));
}

TEST_F(Searches, SiblingOrderCanBeReadAndChanged) {
    Transform& at = a->transform();
    // The inactive a1 still holds index 0, so a2 is at 1.
    EXPECT_EQ(a2->transform().GetSiblingIndex(), 1);
    a2->transform().SetAsFirstSibling();
    EXPECT_EQ(at.GetChild(0), &a2->transform());
    a2->transform().SetAsLastSibling();
    EXPECT_EQ(at.GetChild(1), &a2->transform());
    a2->transform().SetSiblingIndex(0);
    EXPECT_EQ(a2->transform().GetSiblingIndex(), 0);
    EXPECT_EQ(GameObject::Find("a")->GetComponentInChildren<Transform>(), &at);
}

TEST_F(Searches, ReparentingKeepsWorldPoseAndCannotMakeCycles) {
    a->transform().SetLocalPosition({1, 0, 0});
    b->transform().SetLocalPosition({0, 5, 0});
    b->transform().SetLocalEulerAngles({0, 90, 0});
    a2->transform().SetLocalPosition({0, 0, 2});
    // a adds 1 on x and a2 adds 2 on z. Were the local position (0, 0, 2) simply kept under b, the
    // move would lift a2 by 5 on y, so the comparison below would catch it.
    const Vector3 before = a2->transform().position();
    a2->transform().SetParent(&b->transform());
    const Vector3 after = a2->transform().position();
    EXPECT_NEAR(after.x, before.x, 1e-4f);
    EXPECT_NEAR(after.y, before.y, 1e-4f);
    EXPECT_NEAR(after.z, before.z, 1e-4f);
    EXPECT_EQ(a2->parent(), b);

    // The capture starts after the valid move, so the single line it holds comes from the refused
    // one.
    LogCapture log;
    // a2 now hangs under b, which hangs under root, so this would close a loop. The call is
    // refused and root stays without a parent.
    root->transform().SetParent(&a2->transform());
    EXPECT_EQ(root->parent(), nullptr);
    EXPECT_EQ(log.lines.size(), 1u);
}

}  // namespace
