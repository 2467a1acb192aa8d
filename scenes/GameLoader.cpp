/*
 * Loads the content folder and decides whether it can be played. Load reads animators, content,
 * sprites and the build order into one ContentError, so a single run reports problems from all of
 * these stages. Only when that list is empty does it build the start-up scene in a scratch scene
 * and compare its SceneLoader's themes and levels with the build order. BuildList then turns the
 * stored order into scene definitions, so it belongs after a Load without errors. CheckGameContent
 * runs the same path with an engine of its own and no pack.
 */
#include "scenes/GameLoader.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/SceneLoader.h"
#include "platform/core/GameObject.h"
#include "scenes/Animators.h"
#include "scenes/GameComponents.h"
#include "scenes/JsonDocument.h"
#include "scenes/SpriteChecks.h"

#ifndef CHIMERA_CONTENT_DIR
// A relative path, so a build that does not define the macro looks for the folder under the
// working directory.
#define CHIMERA_CONTENT_DIR "content"
#endif

namespace scenes {
namespace {

constexpr const char* kBuildFile = "build.json";

// Reads build.json: {"scenes": ["Startup", "Meadow", ...]}, each scene once.
std::vector<std::string> ReadBuildOrder(const std::filesystem::path& root, ContentError& err) {
    // Every return that leaves this list empty has added an error first. CheckGameRules relies on
    // that when it takes order_[0] without a test.
    std::vector<std::string> order;
    std::ifstream in(root / kBuildFile, std::ios::binary);
    if (!in) {
        err.Add(kBuildFile, "", "missing; it lists the scenes in build order, start-up first");
        return order;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string error, at;
    // The list found below points into this document, which therefore has to live until the
    // function returns.
    const std::unique_ptr<JsonDocument> doc = JsonDocument::Parse(text.str(), error, at);
    if (!doc) {
        err.Add(kBuildFile, at, error);
        return order;
    }
    const engine::FieldReader* list = doc->root().Member("scenes");
    if (!list || !list->IsArray()) {
        err.Add(kBuildFile, "", "expected {\"scenes\": [names...]}");
        return order;
    }
    for (size_t i = 0; i < list->Size(); ++i) {
        const std::string pointer = "/scenes/" + std::to_string(i);
        if (!list->At(i).IsString()) {
            err.Add(kBuildFile, pointer, "expected a scene name");
            // A bad entry is skipped, not fatal, so the remaining names are still checked in the
            // same run.
            continue;
        }
        const std::string name = list->At(i).AsString();
        // A scene listed twice would be loaded for two themes, or start the game over mid-play.
        if (std::find(order.begin(), order.end(), name) != order.end()) {
            err.Add(kBuildFile, pointer, "\"" + name + "\" is listed twice");
            continue;
        }
        order.push_back(name);
    }
    if (order.empty()) err.Add(kBuildFile, "/scenes", "lists no scene");
    return order;
}

// The JSON pointer of the first SceneLoader component's fields in a scene file, for messages.
std::string SceneLoaderPointer(const std::filesystem::path& file) {
    // Gives an empty string when the file cannot be read or parsed, or holds no such component;
    // messages then point at "/Themes" or "/totalLevelCount" alone.
    std::ifstream in(file);
    // With exceptions turned off, malformed text gives a discarded value, which fails the
    // is_object test on the next line.
    nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) return "";
    std::string found;
    // Depth first, an object's own components before its children. A hit might be
    // "/objects/2/children/0/components/1/fields". It is a std::function because a plain lambda
    // cannot call itself by name.
    std::function<void(const nlohmann::json&, const std::string&)> walk =
        [&](const nlohmann::json& obj, const std::string& at) {
            // Once something is found, the calls still pending for siblings and later roots return
            // here, so the first match is kept.
            if (!found.empty() || !obj.is_object()) return;
            if (obj.contains("components") && obj["components"].is_array()) {
                const auto& comps = obj["components"];
                for (size_t i = 0; i < comps.size(); ++i)
                    if (comps[i].is_object() && comps[i].value("type", "") == "SceneLoader") {
                        found = at + "/components/" + std::to_string(i) + "/fields";
                        return;
                    }
            }
            if (obj.contains("children") && obj["children"].is_array())
                for (size_t i = 0; i < obj["children"].size(); ++i)
                    walk(obj["children"][i], at + "/children/" + std::to_string(i));
        };
    const auto& objects = doc["objects"];
    for (size_t i = 0; i < objects.size(); ++i) walk(objects[i], "/objects/" + std::to_string(i));
    return found;
}

// Every level from 1 to totalLevelCount is played by exactly one theme and no theme lists a level
// outside them; the count is bounded because start-up walks the whole range. False when the
// count itself is unusable, so the checks that walk it are skipped.
bool CheckLevels(const SceneLoader& loader, const std::string& file, const std::string& at,
                 ContentError& err) {
    constexpr int kMaxLevels = 10000;
    const int total = loader.totalLevelCount;
    if (total < 1 || total > kMaxLevels) {
        err.Add(file, at + "/totalLevelCount",
                "expected a level count from 1 to " + std::to_string(kMaxLevels) + ", not " +
                    std::to_string(total));
        return false;
    }
    // Indexed by level number, with slot 0 left over. A slot holds the pointer of the first place
    // that lists the level, and an empty string means not listed yet. With 3 levels and themes [1,
    // 2] and [2, 5], the second 2 is a duplicate of /Themes/0/Levels/1, 5 is out of range, and 3
    // is reported as missing.
    std::vector<std::string> listedAt(static_cast<size_t>(total) + 1);
    for (size_t t = 0; t < loader.themes.size(); ++t) {
        const std::vector<int>& levels = loader.themes[t].Levels;
        for (size_t i = 0; i < levels.size(); ++i) {
            const std::string here =
                at + "/Themes/" + std::to_string(t) + "/Levels/" + std::to_string(i);
            const int level = levels[i];
            if (level < 1 || level > total) {
                err.Add(file, here,
                        "level " + std::to_string(level) + " is outside 1.." +
                            std::to_string(total) + " (totalLevelCount)");
                continue;
            }
            std::string& first = listedAt[static_cast<size_t>(level)];
            if (!first.empty())
                err.Add(file, here,
                        "level " + std::to_string(level) + " is already listed at " + first);
            else
                first = here;
        }
    }
    std::string missing;
    int count = 0;
    // The count goes up only for missing levels, because && skips the increment otherwise. Ten
    // numbers are spelled out and the rest are summed up: 13 missing levels give ten numbers "and
    // 3 more".
    for (int level = 1; level <= total; ++level)
        if (listedAt[static_cast<size_t>(level)].empty() && ++count <= 10)
            missing += (missing.empty() ? "" : ", ") + std::to_string(level);
    if (count > 0)
        err.Add(file, at + "/Themes",
                "no theme lists level" + std::string(count > 1 ? "s " : " ") + missing +
                    (count > 10 ? " and " + std::to_string(count - 10) + " more" : ""));
    // True even when level problems were added: the total is usable, so the caller can go on to
    // its theme checks.
    return true;
}

}  // namespace

GameContent::GameContent() {
    RegisterEngineComponents(registry_);
    RegisterGameComponents(registry_);
}

GameContent::~GameContent() = default;

// The pack is open only for the length of the inner Load and is closed on return.
ContentError GameContent::Load(engine::Engine& engine, const std::filesystem::path& root) {
    const std::unique_ptr<ContentPack> pack = ContentPack::Open(DefaultContentPack(), root);
    return Load(engine, root, pack.get());
}

ContentError GameContent::Load(engine::Engine& engine, const std::filesystem::path& root,
                               const ContentPack* pack) {
    // A second Load replaces the Content, so references obtained earlier from content() no longer
    // hold.
    content_ = std::make_unique<Content>(registry_, GameLayerResolver());
    // Controllers first: template fields name them.
    ContentError err = LoadAnimators(root);
    err.Append(content_->Load(engine, root, pack));
    err.Append(CheckSprites(root));
    order_ = ReadBuildOrder(root, err);
    for (size_t i = 0; i < order_.size(); ++i)
        if (!content_->HasScene(order_[i]))
            err.Add(kBuildFile, "/scenes/" + std::to_string(i),
                    "no scene named \"" + order_[i] + "\" under scenes/");
    // The rules need a first scene that exists and can be built, so they run only when nothing
    // before them failed.
    if (err.ok()) err.Append(CheckGameRules(engine, root));
    return err;
}

ContentError GameContent::CheckGameRules(engine::Engine&, const std::filesystem::path& root) {
    ContentError err;
    const std::string file = "scenes/" + order_[0] + ".json";
    // Build the start-up scene where nothing wakes, read its loader, and throw it away.
    engine::Scene scratch("check", -1, engine::SceneKind::Templates);
    err.Append(content_->BuildScene(order_[0], scratch));
    SceneLoader* loader = nullptr;
    for (engine::GameObject* rootObject : scratch.GetRootGameObjects())
        if (!loader) loader = rootObject->GetComponentInChildren<SceneLoader>(true);
    const std::string pointer = SceneLoaderPointer(root / file);
    if (!loader) {
        err.Add(file, "", "the start-up scene has no SceneLoader");
    } else if (CheckLevels(*loader, file, pointer, err)) {
        const int themes = static_cast<int>(loader->themes.size());
        // Scene 0 is the start-up scene and has no theme, so five scenes in build.json call for
        // four themes.
        if (themes != static_cast<int>(order_.size()) - 1)
            err.Add(file, pointer + "/Themes",
                    std::to_string(themes) + " themes for " + std::to_string(order_.size() - 1) +
                        " themed scenes in build.json; theme i is played by scene i + 1");
        // Going by the range in the message, a total of 21 leaves only level 10 to choose, and a
        // total of 20 leaves none.
        if (SceneLoader::FallbackLevels(loader->themes, loader->totalLevelCount).empty())
            err.Add(file, pointer + "/Themes",
                    "no theme lists a level in 10.." +
                        std::to_string(loader->totalLevelCount - 11) +
                        ", so the random level after the authored ones could never be found; "
                        "list one, or raise totalLevelCount above 20");
    }
    return err;  // the scratch scene frees its objects; none of them ever woke
}

// Positions in the result are the scene numbers, so the order must be kept. Before any Load order_
// is empty and the null content_ is not touched; after a failed Load it may name scenes that do
// not exist.
std::vector<engine::SceneDefinition> GameContent::BuildList() const {
    std::vector<engine::SceneDefinition> list;
    for (const std::string& name : order_) list.push_back(content_->SceneDefinitionFor(name));
    return list;
}

// The engine is declared first so that it outlives the content loaded into it.
ContentError CheckGameContent(const std::filesystem::path& root) {
    engine::Engine scratch;
    GameContent game;
    return game.Load(scratch, root, nullptr);
}

std::filesystem::path DefaultContentDir() {
    // A variable that is set but empty counts as not set.
    if (const char* env = std::getenv("CHIMERA_CONTENT"); env && *env) return env;
    return CHIMERA_CONTENT_DIR;
}

}  // namespace scenes
