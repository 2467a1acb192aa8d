#pragma once
// The game's content: a folder of JSON object trees, read once at start-up.
//
//   content/templates/**/*.json   one template each, keyed by its root object's name
//   content/scenes/**/*.json      one scene each, named by its path below scenes/ without
//                                 ".json" ("Level1", "levels/Boss")
//
// Load validates everything and reports every problem (ContentError); the app prints them and
// exits with status 2, so bad content never reaches the game. Templates go into
// Engine::templates(), where they never wake; scenes are kept parsed and built on each load.
// The format is described in scenes/FORMAT.md.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "scenes/ComponentRegistry.h"
#include "scenes/ContentError.h"
#include "scenes/LayerResolver.h"

namespace scenes {

class ContentPack;

// Every *.json below `dir`, in a fixed order so that messages and ids do not depend on the
// file system.
std::vector<std::filesystem::path> ContentJsonFiles(const std::filesystem::path& dir);

class Content {
  public:
    // `components` must outlive this object and the scene definitions it hands out.
    explicit Content(const ComponentRegistry& components, LayerResolver layers = {});
    ~Content();
    Content(const Content&) = delete;
    Content& operator=(const Content&) = delete;

    // Reads templates/ and scenes/ under `root`. Each scene is checked by building it once in
    // the template store, where nothing wakes, and throwing it away. A file `pack` holds as it
    // is now is read from there, and checked the same.
    ContentError Load(engine::Engine& engine, const std::filesystem::path& root,
                      const ContentPack* pack = nullptr);

    // A template's root object in Engine::templates(), or null.
    engine::GameObject* FindTemplate(std::string_view name) const;
    std::vector<std::string> templateNames() const;
    std::vector<std::string> sceneNames() const;
    bool HasScene(std::string_view name) const;

    // Builds a loaded scene into `scene` inside a creation batch: every object exists and every
    // reference is bound before the first Awake.
    ContentError BuildScene(std::string_view name, engine::Scene& scene) const;
    // A build-list entry that builds the scene on each load and logs any problem as an error.
    engine::SceneDefinition SceneDefinitionFor(std::string_view name) const;

  private:
    struct State;
    std::shared_ptr<State> state_;
};

// Validates a whole content folder without playing, in a scratch engine of its own (so call it
// from tools, not from inside a running game).
ContentError ContentCheck(const std::filesystem::path& root, const ComponentRegistry& components,
                          LayerResolver layers = {});

}  // namespace scenes
