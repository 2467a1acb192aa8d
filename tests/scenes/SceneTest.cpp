/*
 * Loads a small scene from JSON and checks that all its objects exist and their references are
 * bound before the first component wakes. The Census components placed in the scene leave a record
 * in a shared static list, which the test reads after each load. Content is loaded first, its
 * scene definition goes into the engine's build list, and the engine then loads the scene by
 * index. Loading twice shows that the second scene is as complete as the first.
 */
#include <gtest/gtest.h>

#include "tests/scenes/ContentFixture.h"

namespace scenes::test {
namespace {

using engine::GameObject;

// Seven objects, with five Census components of which one sits on an inactive object. Managers
// comes first but refers to Floor, built later, and Late refers back to Managers, so binding has
// to wait until the whole scene stands.
constexpr const char* kArena = R"({"objects": [
  {"name": "Managers", "components": [{"type": "Census", "fields": {"other": "@scene:Arena/Floor"}}]},
  {"name": "Arena", "children": [
    {"name": "Floor"},
    {"name": "Spawn", "components": [{"type": "Census", "fields": {"other": "."}}],
     "children": [{"name": "Marker",
                   "components": [{"type": "Census", "fields": {"other": "Spawn/Marker"}}]}]},
    {"name": "Hidden", "active": false, "components": [{"type": "Census"}]}
  ]},
  {"name": "Late", "components": [{"type": "Census", "fields": {"other": "@scene:Managers"}},
                                  {"type": "Limb", "fields": {"prefab": "@template:Claw"}}]}
]})";

TEST_F(ContentTest, EveryObjectOfALoadedSceneExistsBeforeTheFirstAwake) {
    Write("templates/Claw.json", R"({"name": "Claw"})");
    Write("scenes/Arena.json", kArena);
    Content content(registry_);
    ASSERT_EQ(content.Load(engine_, root_).Text(), "");
    EXPECT_EQ(content.sceneNames(), std::vector<std::string>{"Arena"});
    // Checking the scene built it where nothing wakes and left nothing behind.
    EXPECT_TRUE(Census::seen.empty());
    EXPECT_EQ(engine_.templates().rootCount(), 1);

    // Arena is the sole entry, which makes it index 0 for the loads below.
    engine_.SetBuildList({content.SceneDefinitionFor("Arena")});
    for (int load = 1; load <= 2; ++load) {
        SCOPED_TRACE("load " + std::to_string(load));
        // The list is static and would carry the records of the first load into the second.
        Census::seen.clear();
        engine_.LoadSceneNow(0);
        ASSERT_EQ(Census::seen.size(), 4u);  // the inactive object's census stays asleep
        for (const Census::Seen& s : Census::seen) {
            // Seven on the second load as well: objects of the scene being replaced must not be
            // counted.
            EXPECT_EQ(s.objects, 7) << s.name;
            EXPECT_TRUE(s.otherBound) << s.name;
        }
        engine::Scene& scene = engine_.activeScene();
        ASSERT_EQ(scene.rootCount(), 3);
        GameObject* managers = scene.GetRoot(0);
        GameObject* arena = scene.GetRoot(1);
        GameObject* late = scene.GetRoot(2);
        EXPECT_EQ(managers->GetComponent<Census>()->other.Get(),
                  &arena->transform().Find("Floor")->gameObject());
        // "." stands for the root of the tree, so on Spawn it gives Arena and not Spawn itself.
        EXPECT_EQ(arena->transform().Find("Spawn")->GetComponent<Census>()->other.Get(), arena);
        EXPECT_EQ(late->GetComponent<Census>()->other.Get(), managers);
        EXPECT_EQ(late->GetComponent<Limb>()->prefab.Get(), content.FindTemplate("Claw"));
    }
    // An unknown scene comes back as a message and not as an exception. Nothing stands between the
    // last two colons because the error concerns the file as a whole and has no pointer.
    EXPECT_EQ(
        content.BuildScene("Nowhere", engine_.activeScene()).messages,
        std::vector<std::string>{"content error: scenes/Nowhere.json: : no such scene was loaded"});
}

}  // namespace
}  // namespace scenes::test
