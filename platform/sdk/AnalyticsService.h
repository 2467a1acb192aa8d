#pragma once
// Stand-in for the analytics and remote-configuration service SDK. It initialises some time
// after Start (or never, to exercise that path), takes events with string parameters, keeps
// defaults by key and serves remote values after a fetch. A fetch completes only once the test
// group is known, as the real service buckets its experiments by group. Every call and answer
// is recorded in the ServiceEventLog under the service "analytics".
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/EngineService.h"
#include "platform/sdk/ServiceEventLog.h"

namespace engine::sdk {

struct AnalyticsOptions {
    double initSeconds = 0.5;
    bool neverInitialises = false;
    double fetchSeconds = 0.5;
    std::map<std::string, std::string> remoteValues;  // what a fetch serves, by key
};

class AnalyticsService : public EngineService {
  public:
    static constexpr std::string_view Name = "analytics";

    static AnalyticsService& Current();

    void Configure(const AnalyticsOptions& o) { options_ = o; }
    const AnalyticsOptions& options() const { return options_; }
    // Loads the remote values from a JSON file: an object of parameters by name, each value a
    // string (served as is) or any JSON (served as its compact text). On failure the values stay
    // as they were and *error gets one line naming the file and the problem.
    bool LoadRemoteValues(const std::filesystem::path& file, std::string* error);

    void Start();
    // True initSeconds after Start (never when neverInitialises).
    bool IsInitialized() const { return initialized_; }
    // Recorded under the event's own name with its own parameters.
    void LogEvent(std::string_view name, const EventParameters& parameters);
    void SetDefault(const std::string& key, const std::string& value);
    // The SDK reports the player's group; a fetch waiting for it may now complete.
    void SetTestGroup(int id);
    // Completes through the queue once the test group is known and fetchSeconds have passed
    // since the call; each call completes once ("onFetched").
    void FetchRemoteConfig(std::function<void()> onFetched);
    // The fetched value, else the default, else "".
    std::string GetValue(std::string_view key) const;

  private:
    struct Fetch {
        uint64_t id;
        bool timeUp = false;
        std::function<void()> onFetched;
    };
    void CompleteReadyFetches();
    static void Record(std::string_view name, EventParameters parameters = {});

    AnalyticsOptions options_;
    bool started_ = false;
    bool initialized_ = false;
    std::optional<int> testGroup_;
    std::map<std::string, std::string, std::less<>> defaults_, fetched_;
    std::vector<Fetch> fetches_;
    uint64_t nextFetch_ = 0;
};

}  // namespace engine::sdk
