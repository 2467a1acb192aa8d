#pragma once
// The game's content folder as the game uses it: every component type registered, templates
// and scenes loaded, the build order read from build.json, and the game's own rules on top of
// the format checked (the themes must leave the random level fallback something to find).
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "scenes/ComponentRegistry.h"
#include "scenes/Content.h"
#include "scenes/ContentError.h"
#include "scenes/ContentPack.h"

namespace scenes {

class GameContent {
  public:
    GameContent();
    ~GameContent();

    // Loads `root` into `engine`'s template store and reads the build order. On any problem the
    // result lists them all and nothing may be played. The files this build packed are read from
    // its pack while they are unchanged (DefaultContentPack).
    ContentError Load(engine::Engine& engine, const std::filesystem::path& root);
    // The same with the files `pack` holds read from it (none: every file from its JSON).
    ContentError Load(engine::Engine& engine, const std::filesystem::path& root,
                      const ContentPack* pack);
    // Scene 0 first, then the themed scenes in build order; ready for Engine::SetBuildList.
    std::vector<engine::SceneDefinition> BuildList() const;
    const std::vector<std::string>& buildOrder() const { return order_; }
    const Content& content() const { return *content_; }

  private:
    ContentError CheckGameRules(engine::Engine& engine, const std::filesystem::path& root);

    ComponentRegistry registry_;
    std::unique_ptr<Content> content_;
    std::vector<std::string> order_;
};

// Validates a content folder in a scratch engine, as `chimera content check` does, from its JSON
// alone.
ContentError CheckGameContent(const std::filesystem::path& root);

// The content folder of this build: $CHIMERA_CONTENT if set, else the source tree's content/.
std::filesystem::path DefaultContentDir();

}  // namespace scenes
