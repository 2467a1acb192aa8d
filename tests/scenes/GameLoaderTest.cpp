/*
 * Writes a minimal game folder, damages it in one way at a time and checks what GameContent or
 * CheckGameContent then reports. WriteValid lays down the sound files first, and a test overwrites
 * some of them afterwards, so the order of those two steps matters. The tests cover the build list
 * of a sound folder, problems found while loading, the check that needs no engine from its caller,
 * and the objects that the crafting HUD expects in its scene.
 */
#include <gtest/gtest.h>

#include "scenes/GameLoader.h"
#include "tests/scenes/ContentFixture.h"

namespace scenes::test {
namespace {

// A minimal playable folder: a start-up scene with its loader, one themed scene, one record.
class GameLoaderTest : public ContentTest {
  protected:
    // Every level from 1 to `total` belongs to one theme.
    static std::string AllLevels(int total) {
        // Builds the text of a JSON array, so a total of 3 gives "[1, 2, 3]".
        std::string out = "[";
        for (int level = 1; level <= total; ++level)
            out += (level > 1 ? ", " : "") + std::to_string(level);
        return out + "]";
    }
    // `levels` is pasted into the scene as it stands and must be a complete JSON array. The
    // default of 24 levels leaves a fallback range of 10 to 13 (24 - 11). At 20 or fewer the range
    // would be empty, and the folder would not be valid.
    void WriteValid(const std::string& levels = AllLevels(24), int total = 24) {
        Write("build.json", R"({"scenes": ["Startup", "Meadow"]})");
        Write("scenes/Startup.json", R"({"objects": [{"name": "SceneLoader", "components": [
            {"type": "SceneLoader", "fields": {"Themes": [{"Levels": )" +
                                         levels + R"(}], "totalLevelCount": )" +
                                         std::to_string(total) + "}}]}]}");
        Write("scenes/Meadow.json", R"({"objects": [{"name": "GameManager", "components": [
            {"type": "GameManager", "fields": {"GameType": "ThreeD"}}]}]})");
        // The null PhysicsPrefab is accepted, so the record needs no second template to load.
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
    // The list must follow the order in build.json, where the start-up scene stands first, and not
    // the alphabetical order of the files.
    const auto list = game_.BuildList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].name, "Startup");
    EXPECT_EQ(list[1].name, "Meadow");
}

TEST_F(GameLoaderTest, BrokenFilesAreReportedWithFileAndPointer) {
    struct Case {
        const char* name;
        // Runs after WriteValid and overwrites only what the case is about.
        std::function<void()> damage;
        std::string line;
    };
    // In the third case 60 levels make the fallback range 10 to 49, and the only levels listed are
    // 1 to 3, so no random level could be found.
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
        // Clears what the case before left behind, so that each starts from the sound folder
        // alone.
        std::filesystem::remove_all(root_);
        WriteValid();
        c.damage();
        // A new engine and a new GameContent for each case, so no template of an earlier load can
        // satisfy a reference or clash with a name.
        engine::Engine fresh;
        GameContent game;
        const ContentError err = game.Load(fresh, root_);
        ASSERT_FALSE(err.ok());
        // Looks for the line among the messages instead of comparing the whole list, because one
        // kind of damage may bring further problems. The short level list, for example, also
        // leaves levels unlisted.
        EXPECT_NE(std::find(err.messages.begin(), err.messages.end(), c.line), err.messages.end())
            << err.Text();
    }
}

TEST_F(GameLoaderTest, CheckUsesAScratchEngineAndReportsTheSameProblems) {
    WriteValid("[1, 2]", 60);  // levels 3..60 unlisted, and none in the fallback range
    const ContentError err = CheckGameContent(root_);
    // One message covers all the unlisted levels together and the other the empty fallback range,
    // so 58 missing levels do not give 58 messages.
    ASSERT_EQ(err.messages.size(), 2u) << err.Text();
}

// The crafting HUD finds its backdrop by name and plays the counter's attention trigger on the
// counter's parent; a scene without them would fail silently in the game, so the check names them.
TEST_F(GameLoaderTest, TheCheckNamesWhatTheHudFindsInItsScene) {
    // The two controllers have the same single state and differ in the trigger, so the second case
    // below can fail for that reason only.
    Write("animators/Pulse.json", R"({"name": "Pulse", "parameters": [
        {"name": "TriggerScale", "type": "Trigger"}], "states": [{"name": "Rest"}]})");
    Write("animators/Still.json", R"({"name": "Still", "states": [{"name": "Rest"}]})");
    // `goldComponents` is pasted into the component list of "Gold", the counter's parent, and may
    // be empty. The backdrop, when wanted, is added as a sibling of "Gold". The HUD is the second
    // root object, which gives the pointer /objects/1 in the messages.
    auto scene = [](const std::string& goldComponents, bool backdrop) {
        return R"({"objects": [{"name": "GameManager", "components": [{"type": "GameManager"}]},
            {"name": "CraftHUD", "components": [{"type": "BodyUIController", "fields":
                {"GoldCounter": "@scene:Canvas/Gold/Price:TextLabel"}}]},
            {"name": "Canvas", "children": [{"name": "Gold", "components": [)" +
               goldComponents + R"(], "children": [{"name": "Price", "components": [
                {"type": "TextLabel"}]}]})" +
               (backdrop ? R"(, {"name": "CraftBG"})" : "") + "]}]}";
    };
    const std::string hud = "content error: scenes/Meadow.json: /objects/1/components/0";
    struct Case {
        const char* name;
        std::string gold;
        bool backdrop;
        // Empty when the check should find nothing wrong.
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"nothing there",
         "",
         false,
         {hud + ": the crafting backdrop is found by name, and the scene has no object named "
                "\"CraftBG\"",
          hud + "/fields/GoldCounter: \"Gold\" has no Animator to play the trigger "
                "\"TriggerScale\" (the counter's parent plays it when a part is too dear)"}},
        {"a controller without the trigger",
         R"({"type": "Animator", "fields": {"controller": "Still"}})",
         true,
         {hud + "/fields/GoldCounter: the Animator on \"Gold\" has no controller that declares "
                "the trigger \"TriggerScale\" (the counter's parent plays it when a part is too "
                "dear)"}},
        {"all there", R"({"type": "Animator", "fields": {"controller": "Pulse"}})", true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteValid();
        // Must follow WriteValid, which writes its own Meadow scene to the same path. The
        // animators written above stay in place for all the cases.
        Write("scenes/Meadow.json", scene(c.gold, c.backdrop));
        // The whole list is compared, so the first case also shows that a missing backdrop does
        // not hide the missing Animator.
        EXPECT_EQ(CheckGameContent(root_).messages, c.lines);
    }
}

}  // namespace
}  // namespace scenes::test
