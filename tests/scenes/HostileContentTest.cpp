// The shipped content with one hostile edit each: everything that once crashed, hung or passed
// the check and then broke play must come back as a content error naming the file and value.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "scenes/GameLoader.h"
#include "tests/scenes/ContentFixture.h"

namespace scenes::test {
namespace {

// Each case starts from a fresh copy of the shipped content. CopyShipped restores the folder, then
// Edit or Write spoils one file in it, so an error found afterwards comes from that one change.
class HostileContentTest : public ContentTest {
  protected:
    // A folder of this process alone: other build folders run the same test at the same time.
    HostileContentTest() {
        // The folder under the old name has to go before root_ changes, because afterwards root_
        // no longer leads to it. The += below joins text without a separator, so process 4242 gets
        // a sibling folder ending in "-4242" and not a subfolder.
        std::filesystem::remove_all(root_);
        root_ += "-" + std::to_string(getpid());
    }
    void CopyShipped() {
        // Emptying the folder first matters twice: a file the last case added, such as
        // templates/Deep.json, would otherwise stay and fail the next case too, and a recursive
        // copy without an overwrite option throws when a target file exists.
        std::filesystem::remove_all(root_);
        std::filesystem::copy(CHIMERA_CONTENT_DIR, root_, std::filesystem::copy_options::recursive);
    }
    // Replaces the first `from` in a shipped file; the case is void if the text moved.
    void Edit(const std::string& file, const std::string& from, const std::string& to) {
        // Binary mode keeps the bytes as they are on disk, so line endings survive the round trip
        // and the edit is the one difference from the shipped file.
        std::ifstream in(root_ / file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        std::string s = text.str();
        const size_t at = s.find(from);
        // A fatal assertion returns from Edit alone. The test's loop goes on and checks the
        // unedited copy, so a moved text shows up here first and then as a missing content error.
        ASSERT_NE(at, std::string::npos) << file << " no longer holds " << from;
        s.replace(at, from.size(), to);
        Write(file, s);
    }
};

// Builds nested text with loops instead of recursion, so a depth of 90000 costs no stack.
// Nested(2, "[", "", "]") gives "[[]]": as many closers as openers.
std::string Nested(int depth, const std::string& open, const std::string& inner,
                   const std::string& close) {
    std::string out;
    // The cast makes the product size_t arithmetic. 50000 child objects with 27 characters to open
    // and 2 to close take 1450000 characters, reserved once instead of grown step by step.
    out.reserve(static_cast<size_t>(depth) * (open.size() + close.size()) + inner.size());
    for (int i = 0; i < depth; ++i) out += open;
    out += inner;
    for (int i = 0; i < depth; ++i) out += close;
    return out;
}

// The file in the message is the one whose rule is broken, which need not be the edited one. A
// price of -40 is wrong in the part's own file, while a price of 0 is reported by the catalogue
// that puts the part on sale. A case passes when one message matches, and further messages about
// the same edit are allowed.
TEST_F(HostileContentTest, EachHostileEditIsOneContentErrorAtItsValue) {
    struct Case {
        const char* what;
        // The edit is stored and not run while the table is built. It has to wait until the loop
        // has restored the folder, or the copy would wipe it out.
        std::function<void()> edit;
        std::string file;  // the line starts "content error: FILE: "
        std::string tail;  // and holds this (the pointer's end and the reason)
    };
    const std::string loader = "/objects/0/components/0/fields";
    // Tails are matched as substrings, so a case can give the end of a long pointer, as "/0/0/0:
    // nested deeper" does. With 60 levels, turning level 16 into 15 tests the duplicate, and
    // turning it into 61 tests the gap left at 16.
    const Case cases[] = {
        {"90k nested arrays",
         [&] {
             // All brackets close, so the text is well-formed JSON and the depth limit is the one
             // reason to refuse it.
             Write("templates/Deep.json",
                   R"({"name": "Deep", "tag": )" + Nested(90000, "[", "", "]") + "}");
         },
         "templates/Deep.json", "/0/0/0: nested deeper than 64 arrays and objects"},
        {"50k nested child objects",
         [&] {
             // Each child adds two levels, an array and the object in it, so the limit of 64 is
             // met after about 32 children and the pointer alternates between "children" and 0.
             Write("templates/Deep.json",
                   R"({"name": "Deep", )" +
                       Nested(50000, R"("children": [{"name": "c", )", "\"tag\": \"x\"", "}]") +
                       "}");
         },
         "templates/Deep.json", "/children/0/children/0: nested deeper than 64"},
        {"a 17 MB template",
         [&] {
             // 17u << 20 is 17825792 characters, above the 16777216 of 16 MB. They form one string
             // at depth one, so neither syntax nor nesting can be the reason for the refusal.
             Write("templates/Huge.json",
                   R"({"name": "Huge", "tag": ")" + std::string(17u << 20, 'x') + R"("})");
         },
         "templates/Huge.json", ": the file is larger than 16 MB"},
        {"a number beyond a double in an animator",
         [&] { Edit("animators/ArmIdle.json", "\"length\": 1.8", "\"length\": 1e400"); },
         "animators/ArmIdle.json", "/states/0/clip/length: number out of range"},
        {"a number beyond a float in a field",
         [&] { Edit("templates/parts/TigerLegs.json", "\"_health\": 12", "\"_health\": 1e39"); },
         "templates/parts/TigerLegs.json", "/components/0/fields/_health: number out of range"},
        {"malformed build list", [&] { Write("build.json", R"({"scenes": ["Startup", )"); },
         "build.json", ": malformed JSON at line 1, column 24"},
        {"an endless level count",
         [&] {
             // 2147483647 still fits a 32-bit int, so it reads as a proper whole number. The range
             // of 1 to 10000 has to stop it before something counts up to it.
             Edit("scenes/Startup.json", "\"totalLevelCount\": 60",
                  "\"totalLevelCount\": 2147483647");
         },
         "scenes/Startup.json",
         "/fields/totalLevelCount: expected a level count from 1 to 10000, not 2147483647"},
        {"a level listed by two themes",
         [&] { Edit("scenes/Startup.json", "                  16,", "                  15,"); },
         "scenes/Startup.json", "/Themes/1/Levels/0: level 15 is already listed at"},
        {"a level no theme lists",
         [&] { Edit("scenes/Startup.json", "                  16,", "                  61,"); },
         "scenes/Startup.json", "/fields/Themes: no theme lists level 16"},
        {"the start-up scene listed twice",
         [&] { Edit("build.json", "\"Volcano\"", "\"Volcano\", \"Startup\""); }, "build.json",
         "/scenes/5: \"Startup\" is listed twice"},
        {"a negative price",
         [&] { Edit("templates/parts/TigerLegs.json", "\"_price\": 40", "\"_price\": -40"); },
         "templates/parts/TigerLegs.json", "/components/0/fields/_price: below 0 (-40)"},
        {"a free part on sale",
         [&] { Edit("templates/parts/TigerLegs.json", "\"_price\": 40", "\"_price\": 0"); },
         "templates/catalogue/RegularParts.json",
         "/components/0/fields/Datas: entry 0 (\"TigerLegs\") costs 0; a part on sale costs "
         "more than 0"},
        {"a part without health",
         [&] { Edit("templates/parts/TigerLegs.json", "\"_health\": 12", "\"_health\": 0"); },
         "templates/catalogue/RegularParts.json", "(\"TigerLegs\") has health 0"},
        {"a negative health override",
         [&] {
             Edit("templates/opponents/Tundra.json", "\"OverrideHealth\": 178",
                  "\"OverrideHealth\": -178");
         },
         "templates/opponents/Tundra.json", "/fields/OverrideHealth: below 0 (-178)"},
        {"an empty catalogue",
         [&] {
             // The stream is a temporary that closes at the end of this statement, so the text is
             // on disk before the check reads it. Opening it truncates the shipped catalogue, and
             // the folder has to exist already.
             std::ofstream(root_ / "templates/catalogue/SpecialParts.json")
                 << R"({"name": "SpecialParts", "components": [{"type": "BodyPartDataCollection",
                     "fields": {"Datas": []}}]})";
         },
         "templates/catalogue/SpecialParts.json", "/components/0/fields/Datas: an empty catalogue"},
        {"a physics template of another kind",
         [&] {
             // The new name belongs to a template that exists, so the reference resolves. The
             // error must come from comparing the kinds: a head's single piece against legs, which
             // need a pair.
             Edit("templates/parts/TigerLegs.json", "@template:TigerLegsPrefab",
                  "@template:TigerHeadPrefab");
         },
         "templates/parts/TigerLegs.json",
         "/fields/PhysicsPrefab: \"TigerHeadPrefab\" is a single piece's template, but Legs come "
         "in pairs"},
        {"a part template as physics",
         [&] {
             // TigerHead is also a real template, but a part and not a physics body. The missing
             // RagdollHolder gives it away.
             Edit("templates/parts/TigerLegs.json", "@template:TigerLegsPrefab",
                  "@template:TigerHead");
         },
         "templates/parts/TigerLegs.json", "\"TigerHead\" has no RagdollHolder"},
        {"a zero scale", [&] { Edit("scenes/Desert.json", "\"scale\": 0.8", "\"scale\": 0"); },
         "scenes/Desert.json", "/scale: a scale of 0 flattens the object"},
        {"a position beyond a float",
         [&] { Edit("scenes/Desert.json", "            -5.0,", "            -5e39,"); },
         "scenes/Desert.json", "/position/0: number out of range"},
        {"an unknown sprite shape", [&] { Edit("sprites.json", "\"roundRect\"", "\"roundRekt\""); },
         "sprites.json", "/sprites/bg~1Arms/shape: unknown shape"},
        {"a broken sprite colour", [&] { Edit("sprites.json", "\"#8CB369\"", "\"#8CB36\""); },
         "sprites.json", "/sprites/bg~1Arms/fill: expected a colour"},
        {"a sprite mesh whose parent comes later",
         [&] { Edit("sprites.json", "\"parent\": 0", "\"parent\": 40"); }, "sprites.json",
         "/parent: expected the index of an earlier mesh"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Restoring before each edit keeps the cases independent. Otherwise the errors of earlier
        // edits would pile up and could hide a case that reports nothing.
        CopyShipped();
        c.edit();
        const ContentError err = CheckGameContent(root_);
        const std::string head = "content error: " + c.file + ": ";
        // File and tail must be in the same message. Found in two different messages, they would
        // not show that the error names the right file.
        const bool found = std::any_of(err.messages.begin(), err.messages.end(), [&](auto& m) {
            return m.starts_with(head) && m.find(c.tail) != std::string::npos;
        });
        // The output is cut at 2000 characters because a single edit can bring many messages or
        // very long pointers.
        EXPECT_TRUE(found) << err.Text().substr(0, 2000);
    }
}

// The counterpart to the hostile cases: a check that refused everything would pass them but fail
// here. It reads the shipped folder directly, which is fine because nothing is written.
TEST_F(HostileContentTest, TheShippedContentPassesTheStricterCheck) {
    const ContentError err = CheckGameContent(CHIMERA_CONTENT_DIR);
    EXPECT_TRUE(err.ok()) << err.Text();
}

}  // namespace
}  // namespace scenes::test
