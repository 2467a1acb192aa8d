/*
 * Brings up one run of the game and takes it down again. The constructor builds the engine from
 * the seed, and Start does the rest in a fixed order: content, data folder lock and settings
 * store, services, then scene 0. It stops at the first step that fails and returns that step's
 * nonzero status. The order matters because the services write into the data folder the store step
 * picked, and scene code should find everything in place when it first runs.
 */
#include "app/GameSession.h"

#include <chrono>
#include <cstdio>

#include "app/AdSetup.h"
#include "app/DataFolderLock.h"
#include "core/NextRetry.h"
#include "platform/device/LocalNotifications.h"
#include "platform/device/Reachability.h"
#include "platform/prefs/DataFolder.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Graphics.h"
#include "platform/sdk/AnalyticsService.h"
#include "platform/sdk/AttributionService.h"
#include "platform/sdk/ServiceEventLog.h"
#include "platform/time/UtcClock.h"
#include "services/CorvelNotifications.h"

namespace app {

bool OpenSettingsStore(const Options& options) {
    // Set before the first call of Path below, so the lock, the store and the later log files
    // agree on one folder.
    if (options.dataDir) engine::DataFolder::SetOverride(*options.dataDir);
    std::string error;
    // The lock comes before the store is opened, so a process that loses the race never opens the
    // other one's settings.
    if (!LockDataFolder(engine::DataFolder::Path(), error)) {
        std::fprintf(stderr, "chimera: %s\n", error.c_str());
        return false;
    }
    engine::PlayerPrefs::OpenInDataFolder();
    return true;
}

GameSession::GameSession(const Options& options)
    : options_(options),
      engine_(std::make_unique<engine::Engine>(engine::Engine::Options{options.seed})) {}

GameSession::~GameSession() {
    // Reset by hand because members are destroyed in reverse order, which would drop content_
    // while the engine still lived. This also runs after a Start that failed early, so the two
    // calls below can come without their set-up having run.
    engine_.reset();
    TearDownAds(options_);
    engine::PlayerPrefs::Close();
}

// The publisher stand-ins, before the start-up scene makes the SDK object that talks to them.
int GameSession::SetUpServices() {
    if (!options_.headless) engine::UtcClock::UseSystem();
    engine::sdk::ServiceEventLog::Current().WriteTo(engine::DataFolder::Path());
    engine::Reachability::Set(options_.offline
                                  ? engine::NetworkReachability::NotReachable
                                  : engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    // At 0 the attribution service is left unconfigured.
    if (options_.testGroup > 0) {
        engine::sdk::AttributionOptions attribution;
        attribution.testGroup = options_.testGroup;
        engine::sdk::AttributionService::Current().Configure(attribution);
    }
    SetUpAds(*engine_, options_);
    if (options_.remoteConfig) {
        std::string error;
        if (!engine::sdk::AnalyticsService::Current().LoadRemoteValues(*options_.remoteConfig,
                                                                       &error)) {
            std::fprintf(stderr, "chimera: %s\n", error.c_str());
            return 2;
        }
    }
    return 0;
}

int GameSession::Start() {
    const std::filesystem::path dir = options_.contentDir
                                          ? std::filesystem::path(*options_.contentDir)
                                          : scenes::DefaultContentDir();
    const auto loadStart = std::chrono::steady_clock::now();
    const scenes::ContentError err = content_.Load(*engine_, dir);
    // Taken before the error check, so contentSeconds() holds a time for a failed load too.
    contentSeconds_ =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - loadStart).count();
    if (!err.ok()) {
        std::fputs(err.Text().c_str(), stderr);
        return 2;
    }
    // Content is loaded first, so a content problem is reported without locking the data folder.
    if (!OpenSettingsStore(options_)) return DataFolderInUseStatus;
    engine_->SetBuildList(content_.BuildList());
    // Nothing draws a headless session, unless a renderer is up to take it (the draw tests).
    if (options_.headless && !engine::Graphics::AnyRenderer())
        engine::Graphics::SetFramesDrawn(false);
    if (const int rc = SetUpServices(); rc != 0) return rc;
    // What the phone would show, beside the settings; the reminders start with the app.
    engine::LocalNotifications::Current().WriteTo(engine::DataFolder::Path());
    Corvel::Notifications::CorvelNotifications::Init();
    // A scripted run ends its levels with the tester's buttons, so it shows them too.
    if (options_.debug || options_.script)
        engine_->AddSceneLoadedListener([](engine::Scene&) { ShowDebugControls(); });
    // Loaded after the listener is added, so the first scene gets the tester's buttons as well.
    engine_->LoadSceneNow(0);
    return 0;
}

}  // namespace app
