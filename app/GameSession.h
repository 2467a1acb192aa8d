#pragma once
// What every way of running the game shares: the engine with its seed, the settings store in the
// data folder, and the content loaded and handed to the build list.
#include <memory>
#include <string>

#include "app/Options.h"
#include "platform/core/Engine.h"
#include "scenes/GameLoader.h"

namespace app {

class GameSession {
  public:
    explicit GameSession(const Options& options);
    ~GameSession();

    // Loads content and opens the store; on a content problem prints every line and returns 2,
    // when another copy runs on the data folder prints one line and returns 3.
    int Start();
    engine::Engine& engine() { return *engine_; }
    // How long Start spent reading the content.
    double contentSeconds() const { return contentSeconds_; }

  private:
    int SetUpServices();

    Options options_;
    std::unique_ptr<engine::Engine> engine_;
    scenes::GameContent content_;
    double contentSeconds_ = 0;
};

inline constexpr int DataFolderInUseStatus = 3;

// Locks --data-dir or the per-user data folder and opens the settings store in it. False, with
// one line printed, when another process holds the folder.
bool OpenSettingsStore(const Options& options);

}  // namespace app
