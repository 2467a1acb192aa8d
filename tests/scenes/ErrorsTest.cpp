/*
 * Writes small broken content folders to disk and checks the exact problems reported for them,
 * each as file, JSON pointer and explanation. A table pairs the files of each case with its whole
 * list of messages, and one test runs ContentCheck over the table, giving each case a subfolder of
 * its own. Two further tests cover what the table does not: a valid folder against a missing one,
 * and a load whose layer names come from a caller's resolver. The fixture supplies the temporary
 * root, the file writer, the engine and the component registry.
 */
#include <gtest/gtest.h>

#include <map>

#include "tests/scenes/ContentFixture.h"

namespace scenes::test {
namespace {

// One broken folder and everything that must be said about it.
struct ErrorCase {
    const char* what;
    // Keyed by path relative to the case's folder, which is also how the messages name the files.
    std::map<std::string, std::string> files;
    // Compared as a whole list, so an extra message, a missing one or a different order fails the
    // case.
    std::vector<std::string> messages;
};

// A small valid body that each case breaks in one place.
std::string Body(const std::string& legFields, const std::string& extra = "") {
    // `extra` is pasted in front of "children", so when it is not empty it must end with its own
    // comma. `legFields` becomes the inside of the leg's "fields" object, which is why its
    // problems are reported under /children/0/components/0/fields.
    return R"({"name": "Body", )" + extra + R"("children": [
      {"name": "LeftLeg", "components": [{"type": "Limb", "fields": {)" +
           legFields + R"(}}]}]})";
}

const std::vector<ErrorCase>& Cases() {
    // Pointers follow JSON Pointer escaping, where '~' becomes "~0" and '/' becomes "~1", so the
    // field "a/b~c" is reported as a~1b~0c. A file that does not parse has no place to point at,
    // so its pointer is empty and two colons stand together. In that case's second line, two
    // spaces, "tag", a colon and a space fill columns 1 to 9, which puts the unexpected brace at
    // column 10.
    static const std::vector<ErrorCase> cases = {
        {"a value of the wrong type",
         {{"templates/Body.json", Body(R"("length": "long")")}},
         {"content error: templates/Body.json: /children/0/components/0/fields/length: expected a "
          "number"}},
        {"unknown fields, with the pointer escaped",
         {{"templates/Body.json", Body(R"("lenght": 2, "a/b~c": 1)")}},
         {"content error: templates/Body.json: /children/0/components/0/fields/lenght: unknown "
          "field \"lenght\"",
          "content error: templates/Body.json: /children/0/components/0/fields/a~1b~0c: unknown "
          "field \"a/b~c\""}},
        {"an unknown component type",
         {{"templates/Body.json",
           R"({"name": "Body", "components": [{"type": "Limp"}, {"type": "Sparkle"}]})"}},
         {"content error: templates/Body.json: /components/0/type: unknown component type "
          "\"Limp\" (did you mean \"Limb\"?)",
          "content error: templates/Body.json: /components/1/type: unknown component type "
          "\"Sparkle\""}},
        {"missing reference targets",
         {{"templates/Body.json",
           Body(
               R"("partner": "LeftLegg", "items": ["LeftLeg/Foot", "//"], "prefab": "@template:Tail")")}},
         {"content error: templates/Body.json: /children/0/components/0/fields/partner: reference "
          "\"LeftLegg\" not found: \"Body\" has no child \"LeftLegg\" (its children: LeftLeg)",
          "content error: templates/Body.json: /children/0/components/0/fields/items/0: reference "
          "\"LeftLeg/Foot\" not found: \"LeftLeg\" has no child \"Foot\" (it has no children)",
          "content error: templates/Body.json: /children/0/components/0/fields/items/1: reference "
          "\"//\" not found: the path has an empty name between slashes",
          "content error: templates/Body.json: /children/0/components/0/fields/prefab: reference "
          "\"@template:Tail\" not found: no template named \"Tail\""}},
        {"references of the wrong type",
         {{"templates/Body.json",
           Body(R"("mirror": ".", "partner": "LeftLeg:Limb", "anchor": "LeftLeg:Limb")",
                R"("components": [{"type": "Holder", "fields": {"limb": "LeftLeg:Census"}}], )")}},
         {"content error: templates/Body.json: /components/0/fields/limb: reference "
          "\"LeftLeg:Census\" not found: \"LeftLeg\" has no Census component",
          "content error: templates/Body.json: /children/0/components/0/fields/mirror: reference "
          "\".\" is not a Limb: \"Body\" has no Limb component",
          "content error: templates/Body.json: /children/0/components/0/fields/partner: reference "
          "\"LeftLeg:Limb\" is a Limb, not a GameObject",
          "content error: templates/Body.json: /children/0/components/0/fields/anchor: reference "
          "\"LeftLeg:Limb\" is a Limb, not a Transform"}},
        {"malformed JSON, with the parser's position",
         {{"templates/Body.json", "{\"name\": \"Body\",\n  \"tag\": }\n"}},
         {"content error: templates/Body.json: : malformed JSON at line 2, column 10: syntax error "
          "while parsing value - unexpected '}'; expected '[', '{', or a literal"}},
        {"duplicate template names",
         {{"templates/a/Body.json", R"({"name": "Body"})"},
          {"templates/b/Body.json", R"({"name": "Body"})"}},
         {"content error: templates/b/Body.json: /name: duplicate template name \"Body\", already "
          "used by templates/a/Body.json; rename one of them"}},
        {"every problem of an object is reported, not just the first",
         {{"templates/Body.json",
           R"({"name": "Bo/dy", "layer": "Water", "position": [1, 2], "scale": "big",
               "active": 1, "colour": "red", "components": [{"type": "Limb", "enabeld": false}],
               "children": [{"tag": 5}]})"}},
         {"content error: templates/Body.json: /colour: unknown key \"colour\"",
          "content error: templates/Body.json: /name: a name cannot contain '/', which separates "
          "names in reference paths",
          "content error: templates/Body.json: /layer: unknown layer \"Water\"",
          "content error: templates/Body.json: /active: expected true or false",
          "content error: templates/Body.json: /position: expected [x, y, z], three numbers",
          "content error: templates/Body.json: /scale: expected a number or [x, y, z]",
          "content error: templates/Body.json: /components/0/enabeld: unknown key \"enabeld\" (did "
          "you mean \"enabled\"?)",
          "content error: templates/Body.json: /children/0: missing \"name\"",
          "content error: templates/Body.json: /children/0/tag: expected a string"}},
        {"scene references outside scenes, and scene paths that miss",
         {{"templates/Body.json", Body(R"("partner": "@scene:Arena")")},
          {"scenes/Level1.json",
           R"({"objects": [{"name": "Arena", "components": [{"type": "Census",
               "fields": {"other": "@scene:Arean/Floor"}}]}], "lights": []})"}},
         {"content error: templates/Body.json: /children/0/components/0/fields/partner: reference "
          "\"@scene:Arena\": \"@scene:\" references can only be used in scene files",
          "content error: scenes/Level1.json: /lights: unknown key \"lights\" (a scene file has "
          "only \"objects\")",
          "content error: scenes/Level1.json: /objects/0/components/0/fields/other: reference "
          "\"@scene:Arean/Floor\" not found: the scene has no root object \"Arean\" (did you mean "
          "\"Arena\"?)"}},
    };
    return cases;
}

TEST_F(ContentTest, ProblemsAreReportedWithFileAndPointer) {
    int index = 0;
    for (const ErrorCase& c : Cases()) {
        SCOPED_TRACE(c.what);
        // A folder for each case (case0, case1 and so on) keeps files written earlier out of the
        // next check. Without it, a template named "Body" left by one case would be a duplicate in
        // another.
        const std::string folder = "case" + std::to_string(index++);
        for (const auto& [file, text] : c.files) Write(folder + "/" + file, text);
        // The case's folder is passed as the content root, so the expected messages begin at
        // templates/ or scenes/ and do not mention the case number.
        const ContentError result = ContentCheck(root_ / folder, registry_);
        // Not fatal, so the cases after a failing one still run, and the trace above tells which
        // one failed.
        EXPECT_EQ(result.messages, c.messages);
    }
}

TEST_F(ContentTest, ContentCheckAcceptsAValidFolderAndRejectsAMissingOne) {
    // The path "." names the template's root, here "Body", which is a valid target because partner
    // takes a GameObject. The same path fails for mirror in the table, since that field needs a
    // Limb.
    Write("templates/Body.json", Body(R"("partner": ".", "length": 2)"));
    Write("scenes/Level1.json", R"({"objects": [{"name": "Arena"}]})");
    EXPECT_TRUE(ContentCheck(root_, registry_).ok());
    // The problem lies with the folder itself, so its path stands where a file name would and the
    // pointer is empty. The path is compared in generic form, with forward slashes on every
    // platform.
    EXPECT_EQ(ContentCheck(root_ / "nowhere", registry_).messages,
              std::vector<std::string>{"content error: " + (root_ / "nowhere").generic_string() +
                                       ": : no content folder here"});
}

TEST_F(ContentTest, LayerNamesGoThroughTheResolver) {
    Write("templates/Body.json", R"({"name": "Body", "layer": "PlayerRigid",
                                     "children": [{"name": "Leg", "layer": "Nope"}]})");
    // The resolver turns a layer name into its number, and an empty optional means the name is
    // unknown. Here it knows one name only, so the root's layer resolves and the child's does not.
    Content content(registry_, [](std::string_view name) -> std::optional<int> {
        if (name == "PlayerRigid") return 9;
        return std::nullopt;
    });
    EXPECT_EQ(content.Load(engine_, root_).messages,
              std::vector<std::string>{
                  "content error: templates/Body.json: /children/0/layer: unknown layer \"Nope\""});
    // The template can still be found although the load reported a problem, and the layer that did
    // resolve holds the resolver's 9.
    EXPECT_EQ(content.FindTemplate("Body")->layer, 9);
}

}  // namespace
}  // namespace scenes::test
