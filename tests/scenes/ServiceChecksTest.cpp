/*
 * Runs the full content check on a tiny game folder written by the test, to cover the rules for
 * reminder delays, materials and cloud layers. The helper writes a valid build list and two
 * scenes, adds the file under test and returns the messages of the check. Since the rest of the
 * folder is valid, each case compares the complete list of messages: an empty list means accepted,
 * and an extra message fails as much as a missing one.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scenes/GameLoader.h"
#include "tests/scenes/ContentFixture.h"

namespace scenes::test {
namespace {

// A minimal playable folder with one more template, whose values each case sets.
class ServiceChecksTest : public ContentTest {
  protected:
    // meadowObjects is pasted into the scene's array right after the GameManager, so a caller's
    // text must start with a comma. The folder is not emptied between calls; the same file names
    // are simply written again.
    std::vector<std::string> Check(const std::string& file, const std::string& text,
                                   const std::string& meadowObjects = "") {
        Write("build.json", R"({"scenes": ["Startup", "Meadow"]})");
        // Builds "[1, 2, ..., 24", which the next literal closes. The list has to match
        // totalLevelCount, since a level that no theme lists is an error of its own.
        std::string levels = "[1";
        for (int level = 2; level <= 24; ++level) levels += ", " + std::to_string(level);
        Write("scenes/Startup.json", R"({"objects": [{"name": "SceneLoader", "components": [
            {"type": "SceneLoader", "fields": {"Themes": [{"Levels": )" +
                                         levels + R"(]}], "totalLevelCount": 24}}]}]})");
        Write("scenes/Meadow.json", R"({"objects": [{"name": "GameManager", "components": [
            {"type": "GameManager", "fields": {"GameType": "ThreeD"}}]})" +
                                        meadowObjects + "]}");
        Write(file, text);
        return CheckGameContent(root_).messages;
    }
};

TEST_F(ServiceChecksTest, ReminderDelaysAreZeroToAYear) {
    // The first entry is a fixed valid 24 hours, so the entry being tested is number 1 and the
    // message must give the right index.
    auto settings = [](const std::string& unit, int time) {
        return R"({"name": "CorvelNotificationsSettings", "components": [{"type":
            "NotificationsConfig", "fields": {"notifications": [{"timeType": "Hours",
            "time": 24}, {"timeType": ")" +
               unit + R"(", "time": )" + std::to_string(time) + "}]}}]}";
    };
    const std::string at =
        "content error: templates/N.json: /components/0/fields/notifications: entry 1 ";
    struct Case {
        std::string unit;
        int time;
        std::vector<std::string> lines;
    };
    // 365 days are 31536000 s, exactly the limit, and pass; 366 days are 31622400 s and do not.
    // 2147483647 days give 185542587100800 s, far beyond 32 bits, so the right figure in the
    // message shows that the product did not overflow.
    const Case cases[] = {
        {"Seconds", 0, {}},
        {"Days", 365, {}},
        {"Seconds", -1, {at + "waits -1 units; a reminder waits 0 or more"}},
        {"Days", 366, {at + "waits 31622400 s, more than a year (31536000 s)"}},
        {"Days", 2147483647, {at + "waits 185542587100800 s, more than a year (31536000 s)"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Check("templates/N.json", settings(c.unit, c.time)), c.lines)
            << c.unit << " " << c.time;
}

// Materials are files of their own, named by their "name"; a cloud volume needs one or more
// layers, since its spacing divides by the count.
TEST_F(ServiceChecksTest, MaterialsAndCloudLayers) {
    // The GameManager is object 0, which makes the added cloud volume object 1.
    const std::string volume = "content error: scenes/Meadow.json: /objects/1/components/0";
    auto clouds = [](const std::string& fields) {
        return R"(, {"name": "Clouds", "components": [{"type": "CloudsVolume", "fields": {)" +
               fields + "}}]}";
    };
    struct Case {
        const char* what;
        std::string material, objects;
        std::vector<std::string> lines;
    };
    // The nameless material is reported twice, once in its own file and once where the volume asks
    // for "Clouds", which nothing now provides. That volume leaves out volumeSamples without a
    // message, so the layer rule applies to the 0 written in the case before.
    const Case cases[] = {
        {"a named material and 12 layers",
         R"({"name": "Clouds", "shader": "Dressing/Clouds"})",
         clouds(R"("volumeSamples": 12, "cloudsMaterial": "Clouds")"),
         {}},
        {"no layers",
         R"({"name": "Clouds"})",
         clouds(R"("volumeSamples": 0)"),
         {volume + "/fields/volumeSamples: 0 layers; a cloud volume draws 1 or more"}},
        {"a nameless material",
         R"({"shader": "Dressing/Clouds"})",
         clouds(R"("cloudsMaterial": "Clouds")"),
         {"content error: materials/M.json: : a material needs a \"name\" to be found by",
          volume + "/fields/cloudsMaterial: unknown material \"Clouds\""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Check("materials/M.json", c.material, c.objects), c.lines) << c.what;
}

}  // namespace
}  // namespace scenes::test
