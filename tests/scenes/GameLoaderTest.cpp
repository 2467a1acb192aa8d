#include <gtest/gtest.h>

#include "scenes/GameLoader.h"
#include "tests/scenes/ContentFixture.h"

namespace scenes::test {
namespace {

// A minimal playable folder: a start-up scene with its loader, one themed scene, one record.
class GameLoaderTest : public ContentTest {
  protected:
    void WriteValid(const std::string& levels = "[1, 2, 3, 10, 11, 12]", int total = 24) {
        Write("build.json", R"({"scenes": ["Startup", "Meadow"]})");
        Write("scenes/Startup.json", R"({"objects": [{"name": "SceneLoader", "components": [
            {"type": "SceneLoader", "fields": {"Themes": [{"Levels": )" +
                                         levels + R"(}], "totalLevelCount": )" +
                                         std::to_string(total) + "}}]}]}");
        Write("scenes/Meadow.json", R"({"objects": [{"name": "GameManager", "components": [
            {"type": "GameManager", "fields": {"GameType": "ThreeD"}}]}]})");
        Write("templates/TigerLegs.json", R"({"name": "TigerLegs", "components": [
            {"type": "PartData", "fields": {"_partType": "Legs", "_price": 40,
             "PhysicsPrefab": null}}]})");
    }
    ContentError Load() { return game_.Load(engine_, root_); }
    GameContent game_;
};

TEST_F(GameLoaderTest, AValidFolderGivesTheBuildListInOrder) {
    WriteValid();
    const ContentError err = Load();
    ASSERT_TRUE(err.ok()) << err.Text();
    const auto list = game_.BuildList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].name, "Startup");
    EXPECT_EQ(list[1].name, "Meadow");
}

TEST_F(GameLoaderTest, BrokenFilesAreReportedWithFileAndPointer) {
    struct Case {
        const char* name;
        std::function<void()> damage;
        std::string line;
    };
    const Case cases[] = {
        {"wrong type",
         [this] {
             Write("templates/TigerLegs.json", R"({"name": "TigerLegs", "components": [
                 {"type": "PartData", "fields": {"_price": "forty"}}]})");
         },
         "content error: templates/TigerLegs.json: /components/0/fields/_price: expected a number"},
        {"missing reference",
         [this] {
             Write("templates/TigerLegs.json", R"({"name": "TigerLegs", "components": [
                 {"type": "PartData", "fields": {"PhysicsPrefab": "@template:TigerLegsPrefab"}}]})");
         },
         "content error: templates/TigerLegs.json: /components/0/fields/PhysicsPrefab: reference "
         "\"@template:TigerLegsPrefab\" not found: no template named \"TigerLegsPrefab\""},
        {"no level in the fallback range", [this] { WriteValid("[1, 2, 3]", 60); },
         "content error: scenes/Startup.json: /objects/0/components/0/fields/Themes: no theme "
         "lists "
         "a level in 10..49, so the random level after the authored ones could never be found; "
         "list one, or raise totalLevelCount above 20"},
        {"unknown scene in the build list",
         [this] { Write("build.json", R"({"scenes": ["Startup", "Moon"]})"); },
         "content error: build.json: /scenes/1: no scene named \"Moon\" under scenes/"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(root_);
        WriteValid();
        c.damage();
        engine::Engine fresh;
        GameContent game;
        const ContentError err = game.Load(fresh, root_);
        ASSERT_FALSE(err.ok());
        EXPECT_NE(std::find(err.messages.begin(), err.messages.end(), c.line), err.messages.end())
            << err.Text();
    }
}

TEST_F(GameLoaderTest, CheckUsesAScratchEngineAndReportsTheSameProblems) {
    WriteValid("[1, 2]", 60);
    const ContentError err = CheckGameContent(root_);
    ASSERT_EQ(err.messages.size(), 1u) << err.Text();
}

}  // namespace
}  // namespace scenes::test
