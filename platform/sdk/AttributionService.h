#pragma once
// Stand-in for the attribution service SDK: it checks the app token, assigns the player's test
// group, reports where the install came from, gives the install a stable user id, takes the
// predefined level and ad events and named events, and starts the mediation network with the
// settings the publisher hands over. Answers arrive later through the main-thread queue, after
// the configured latency, never inside the call that asked. Every call and answer is recorded
// in the ServiceEventLog under the service "attribution".
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "platform/core/EngineService.h"
#include "platform/sdk/ServiceEventLog.h"

namespace engine::sdk {

struct AttributionRecord {
    std::string userId;  // empty: the service's own user id is filled in
    std::string network = "Organic";
    std::string channel, campaign, sourceBundleId;
    double createdAt = 0;  // UTC seconds; 0: the time the service started
};

enum class TestGroupReply { Fetched, None, Failure, Late };  // Late: Fetched after lateSeconds

struct AttributionOptions {
    TestGroupReply reply = TestGroupReply::Fetched;
    int testGroup = 1;  // served as is, in range or not
    double latencySeconds = 0.25;
    double lateSeconds = 10;
    AttributionRecord record;
};

struct MediationSettings {
    std::string appKey;
    bool banner = false, interstitial = false, rewarded = false, offerwall = false;
    bool haveSwitches = false;  // false: the four switches were not handed over
};

class AttributionService : public EngineService {
  public:
    static constexpr std::string_view Name = "attribution";

    static AttributionService& Current();

    void Configure(const AttributionOptions& o) { options_ = o; }
    const AttributionOptions& options() const { return options_; }

    // An empty token is a logged error: false, and nothing starts.
    bool Start(const std::string& token);
    bool started() const { return started_; }

    // Exactly one of the two runs, later, through the queue. nullopt: the service has no group
    // for this player. Recorded as "GetTestGroup", then "onGroup" or "onFailure".
    void GetTestGroup(std::function<void(std::optional<int>)> onGroup,
                      std::function<void(const std::string& message)> onFailure);
    // Recorded as "GetAttribution", then "onRecord".
    void GetAttribution(std::function<void(const AttributionRecord&)> onRecord);
    // Stable for the engine's life once started; "" before.
    std::string userId() const { return userId_; }

    // Predefined level events: kind "start", "finish" or "fail"; dimensions may be empty.
    // Recorded as "TrackLevelEvent" with "kind", "levelName", then the dimensions.
    void TrackLevelEvent(std::string_view kind, const std::string& levelName,
                         const EventParameters& dimensions);
    // Predefined ad events: kind "load", "open", "close", "click" or "show"; adUnit "banner",
    // "interstitial" or "rewarded". Recorded as "TrackAdEvent" with each argument by name.
    void TrackAdEvent(std::string_view kind, std::string_view adUnit, std::string_view sdkName,
                      std::string_view network, std::string_view placement);
    // Recorded under the event's own name with its own parameters, as a dashboard lists it.
    void TrackEvent(std::string_view name, const EventParameters& parameters);

    // The mediation network is started by this service: its provider registers a starter, the
    // publisher hands over the settings, and once both are there and the service has started,
    // the starter runs once, through the queue ("StartMediation").
    void SetMediationSettings(const MediationSettings& s);
    void SetMediationStarter(std::function<void(const MediationSettings&)> starter);
    const std::optional<MediationSettings>& mediationSettings() const { return mediation_; }

  private:
    void MaybeStartMediation();
    static void Record(std::string_view name, EventParameters parameters = {});

    AttributionOptions options_;
    bool started_ = false;
    double startedAt_ = 0;
    std::string userId_;
    std::optional<MediationSettings> mediation_;
    std::function<void(const MediationSettings&)> starter_;
    bool mediationStarted_ = false;
    std::mt19937_64 random_{0xA77B1D5EEDull};
};

}  // namespace engine::sdk
