/*
 * Loads a content folder into an engine and builds its scenes on demand. Loading runs in a fixed
 * order: materials are registered, templates are built into the engine's template store and bound
 * to each other, and then each scene is parsed, built once as a trial and kept as a parsed
 * document. Building a scene later walks that document again and binds template references through
 * the same name map. All of this lives in one State, held by shared pointer so that scene
 * definitions can outlast the Content that made them. Load a folder before asking for its
 * templates or scenes.
 */
#include "scenes/Content.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include "platform/log/Log.h"
#include "platform/render/Material.h"
#include "scenes/ContentPack.h"
#include "scenes/JsonDocument.h"
#include "scenes/TreeBuilder.h"

namespace scenes {

namespace fs = std::filesystem;
using engine::FieldReader;
using engine::GameObject;

namespace {

struct SceneFile {
    std::string file;  // relative to the content root
    std::shared_ptr<const JsonDocument> document;
};

// Tries the pack first and falls back to the file on disk. A pack entry that fails to parse is not
// reported: its error strings are local and dropped, and the JSON text decides the outcome.
// Returns null only after adding an error.
std::unique_ptr<JsonDocument> ParseFile(const fs::path& path, const std::string& file,
                                        const ContentPack* pack, ContentError& errors) {
    if (pack) {
        const std::string_view packed = pack->Find(file, path);
        std::string error, pointer;
        if (!packed.empty())
            if (auto document = JsonDocument::ParsePacked(packed, error, pointer)) return document;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        errors.Add(file, "", "cannot read the file");
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();  // an empty file is left to the parser, which explains it
    std::string error, pointer;
    auto document = JsonDocument::Parse(text.str(), error, pointer);
    if (!document) errors.Add(file, pointer, error);
    return document;
}

}  // namespace

std::vector<fs::path> ContentJsonFiles(const fs::path& dir) {
    std::vector<fs::path> out;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return out;
    // The error_code overloads end the walk on a failure instead of throwing, so the list then
    // holds what was found up to that point.
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == ".json") out.push_back(it->path());
    std::sort(out.begin(), out.end());
    return out;
}

struct Content::State {
    State(const ComponentRegistry& c, LayerResolver l) : components(c), layers(std::move(l)) {}

    GameObject* FindTemplate(std::string_view name) const {
        auto it = templates.find(name);
        return it == templates.end() ? nullptr : it->second.Get();
    }
    // The lookup captures this state by raw pointer, so it must not be kept beyond it; here it is
    // handed straight to ResolveReferences.
    TemplateLookup Lookup() const {
        return [this](std::string_view name) { return FindTemplate(name); };
    }

    // Builds the root objects of a scene file into `scene` and binds their references.
    std::vector<GameObject*> BuildRoots(const SceneFile& scene, engine::Scene& into,
                                        ContentError& errors) const {
        std::vector<GameObject*> roots;
        const FieldReader& top = scene.document->root();
        if (!top.IsObject()) {
            errors.Add(scene.file, "", "a scene file holds one object: {\"objects\": [...]}");
            return roots;
        }
        TreeBuilder builder(components, layers, errors);
        builder.KeepReadersUntilChecked();  // the scene's document outlives the builder
        builder.StartFile(scene.file, true);
        // An unknown key is reported but does not stop the build, so one pass also finds the
        // problems inside the objects.
        for (const std::string& key : top.MemberNames())
            if (key != "objects")
                builder.Error(*top.Member(key), "unknown key \"" + key +
                                                    "\" (a scene file has "
                                                    "only \"objects\")");
        const FieldReader* objects = top.Member("objects");
        if (!objects) {
            errors.Add(scene.file, "", "missing \"objects\", the list of the scene's root objects");
            return roots;
        }
        if (!objects->IsArray()) {
            builder.Error(*objects, "expected an array of objects");
            return roots;
        }
        // A null result is left out, so the passes below and the caller's destroy loop can use
        // each entry unchecked.
        for (size_t i = 0; i < objects->Size(); ++i)
            if (GameObject* root = builder.BuildRoot(objects->At(i), into)) roots.push_back(root);
        // References wait until all roots exist, because an object may name one that comes later
        // in the list; the needs check comes last since it looks at bound references.
        builder.ResolveReferences(Lookup(), &roots);
        builder.CheckSceneNeeds(roots);
        return roots;
    }

    ContentError Build(std::string_view name, engine::Scene& into) const {
        ContentError errors;
        auto it = scenes.find(name);
        if (it == scenes.end()) {
            errors.Add("scenes/" + std::string(name) + ".json", "", "no such scene was loaded");
            return errors;
        }
        engine::Engine::CreationBatch batch(engine::Engine::Current());
        try {
            BuildRoots(it->second, into, errors);
        } catch (const std::exception& e) {
            errors.Add(it->second.file, "", std::string("building stopped: ") + e.what());
        }
        return errors;
    }

    void Load(engine::Engine& engine, const fs::path& root, const ContentPack* pack,
              ContentError& errors);

    const ComponentRegistry& components;
    LayerResolver layers;
    std::map<std::string, engine::Ref<GameObject>, std::less<>> templates;
    // Filled alongside the template map with the same keys, so that a duplicate name can be
    // reported with the file that took it first.
    std::map<std::string, std::string, std::less<>> templateFiles;
    std::map<std::string, SceneFile, std::less<>> scenes;
};

Content::Content(const ComponentRegistry& components, LayerResolver layers)
    : state_(std::make_shared<State>(components, std::move(layers))) {}

Content::~Content() = default;

ContentError Content::Load(engine::Engine& engine, const fs::path& root, const ContentPack* pack) {
    ContentError errors;
    std::error_code ec;
    // Stops early, since a wrong path would otherwise look like an empty but valid folder: missing
    // subfolders alone raise no error.
    if (!fs::is_directory(root, ec)) {
        errors.Add(root.generic_string(), "", "no content folder here");
        return errors;
    }
    // Nothing thrown while reading content may reach the game; it becomes one more problem.
    try {
        state_->Load(engine, root, pack, errors);
    } catch (const std::exception& e) {
        errors.Add(root.generic_string(), "", std::string("loading stopped: ") + e.what());
    }
    return errors;
}

// One builder serves materials and templates, with StartFile naming the current file for its
// messages; each scene gets a builder of its own in BuildRoots.
void Content::State::Load(engine::Engine& engine, const fs::path& root, const ContentPack* pack,
                          ContentError& errors) {
    State& s = *this;

    // Materials before anything that names one: one per file, registered under its name.
    TreeBuilder builder(s.components, s.layers, errors);
    for (const fs::path& path : ContentJsonFiles(root / "materials")) {
        const std::string file = path.lexically_relative(root).generic_string();
        auto document = ParseFile(path, file, pack, errors);
        if (!document) continue;
        builder.StartFile(file, false);
        auto material = std::make_shared<engine::Material>();
        engine::ReadFields(*material, document->root(), builder);
        if (material->name.empty())
            errors.Add(file, "", "a material needs a \"name\" to be found by");
        else
            engine::Material::Register(std::move(material));
    }

    // Templates first, all of them, so that references between templates (cycles included)
    // can be bound afterwards.
    std::vector<GameObject*> rejected;
    for (const fs::path& path : ContentJsonFiles(root / "templates")) {
        const std::string file = path.lexically_relative(root).generic_string();
        auto document = ParseFile(path, file, pack, errors);
        if (!document) continue;
        const FieldReader& top = document->root();
        if (!top.IsObject()) {
            errors.Add(file, "", "a template file holds one object: {\"name\": ..., ...}");
            continue;
        }
        builder.StartFile(file, false);
        GameObject* go = builder.BuildRoot(top, engine.templates());
        const FieldReader* name = top.Member("name");
        if (!name || !name->IsString()) {
            rejected.push_back(go);  // already reported; a nameless template cannot be found
            continue;
        }
        // Files come in sorted order, so the earlier path keeps the name: with a.json and b.json
        // both naming "Imp", b.json is reported and its object rejected.
        if (auto it = s.templateFiles.find(go->name); it != s.templateFiles.end()) {
            errors.Add(file, "/name",
                       "duplicate template name \"" + go->name + "\", already used by " +
                           it->second + "; rename one of them");
            rejected.push_back(go);
            continue;
        }
        s.templates.emplace(go->name, go);
        s.templateFiles.emplace(go->name, file);
    }
    builder.ResolveReferences(s.Lookup(), nullptr);
    builder.CheckSceneNeeds({});  // the templates' value checks; no scene to look names up in
    // Destroyed only after both builder passes, which may still hold on to objects from rejected
    // files.
    for (GameObject* go : rejected) engine.DestroyNow(*go);

    const fs::path scenesDir = root / "scenes";
    for (const fs::path& path : ContentJsonFiles(scenesDir)) {
        const std::string file = path.lexically_relative(root).generic_string();
        std::shared_ptr<const JsonDocument> document = ParseFile(path, file, pack, errors);
        if (!document) continue;
        // Only the last extension is dropped, and the folder stays in the name:
        // scenes/levels/Boss.v2.json becomes "levels/Boss.v2".
        std::string name = path.lexically_relative(scenesDir).replace_extension().generic_string();
        SceneFile scene{file, document};
        // Checked where nothing wakes, then thrown away: each load builds it afresh.
        for (GameObject* go : s.BuildRoots(scene, engine.templates(), errors))
            engine.DestroyNow(*go);
        // Stored even when the trial build found problems; the returned errors, not a missing
        // scene, are how the caller learns of them. A file that failed to parse is not stored.
        s.scenes.emplace(std::move(name), std::move(scene));
    }
}

GameObject* Content::FindTemplate(std::string_view name) const {
    return state_->FindTemplate(name);
}

std::vector<std::string> Content::templateNames() const {
    std::vector<std::string> out;
    for (const auto& [name, go] : state_->templates) out.push_back(name);
    return out;
}

std::vector<std::string> Content::sceneNames() const {
    std::vector<std::string> out;
    for (const auto& [name, scene] : state_->scenes) out.push_back(name);
    return out;
}

bool Content::HasScene(std::string_view name) const {
    return state_->scenes.find(name) != state_->scenes.end();
}

ContentError Content::BuildScene(std::string_view name, engine::Scene& scene) const {
    return state_->Build(name, scene);
}

engine::SceneDefinition Content::SceneDefinitionFor(std::string_view name) const {
    std::shared_ptr<const State> state = state_;
    // The name is copied because the callback may run long after the caller's view is gone.
    std::string sceneName(name);
    return {sceneName, [state, sceneName](engine::Scene& scene) {
                // The loop binds to a member of the returned temporary, which keeps the whole
                // result alive until the loop ends.
                for (const std::string& m : state->Build(sceneName, scene).messages)
                    engine::Log::Error(m);
            }};
}

ContentError ContentCheck(const fs::path& root, const ComponentRegistry& components,
                          LayerResolver layers) {
    // Declared before the content so that it is destroyed after it, as the content holds Refs to
    // the engine's templates. No pack is passed, so the JSON files themselves are checked.
    engine::Engine scratch;
    Content content(components, std::move(layers));
    return content.Load(scratch, root);
}

}  // namespace scenes
