#pragma once
// What the three ad network stand-ins share: start-up, loads that fill or fail as their script
// says, ads that stay on screen for their time and then report the scripted outcome, and a
// banner. Every answer comes later through the main-thread queue (from a worker thread when the
// script says so), and every call and answer is recorded in the service event log under the
// network's name. Loads fail while the device reports no network.
#include <deque>
#include <functional>
#include <map>
#include <random>
#include <string>

#include "platform/core/EngineService.h"
#include "platform/sdk/ServiceEventLog.h"
#include "platform/sdk/ads/AdScript.h"

namespace engine::sdk {

// A network's revenue record of one impression.
struct AdImpression {
    std::string network;
    std::string adUnit;
    std::string placement;
    std::string format;
    std::string country = "DE";
    std::string precision = "estimated";
    double revenue = 0;
    std::string currency = "USD";
};

// The answers to one show; any may be empty.
struct AdShowHandlers {
    std::function<void()> onShown;
    std::function<void()> onReward;
    std::function<void()> onClosed;
    std::function<void(const std::string& message)> onFailed;
    std::function<void()> onExpired;
    std::function<void()> onClicked;
    std::function<void(const AdImpression&)> onPaid;
};

struct BannerState {
    std::string unit;
    bool loaded = false;
    bool visible = false;
};

using AdId = int;

class AdNetworkStandIn : public EngineService {
  public:
    static constexpr double kInterstitialSeconds = 5;
    static constexpr double kRewardedSeconds = 15;

    void Configure(const AdNetworkOptions& options);
    const AdNetworkOptions& options() const { return options_; }
    // The script of every later request of the format that has none queued.
    void SetScript(AdFormat format, const AdScript& script);
    // The script of the next request of the format (queued ones are used in order).
    void QueueScript(AdFormat format, const AdScript& script);
    const std::string& service() const { return service_; }

    bool initialized() const { return initialized_; }
    // Starts loading; exactly one of the two answers arrives later. The failure message is ""
    // when the network gives none.
    AdId Load(AdFormat format, const std::string& unit, std::function<void(AdId)> onLoaded,
              std::function<void(const std::string& message)> onFailed);
    // A loaded ad that has not been shown or discarded.
    bool IsReady(AdId id) const;
    // Shows a loaded ad; a missing one fails to show.
    void Show(AdId id, const std::string& placement, AdShowHandlers handlers);
    void Discard(AdId id);

    // The banner strip: one per network.
    const BannerState& banner() const { return banner_; }
    void LoadBanner(const std::string& unit, std::function<void()> onLoaded,
                    std::function<void(const std::string& message)> onFailed);
    void ShowBanner();
    void HideBanner();
    void DestroyBanner();

  protected:
    explicit AdNetworkStandIn(std::string service);
    void Record(std::string_view name, EventParameters parameters = {}) const;
    // Starts the network; `onDone` runs once it is ready (late, or never, as configured).
    void StartInit(const std::string& appId, std::function<void()> onDone);
    // Runs `fn` on the main thread after `seconds`, posted from a worker thread when asked.
    void Deliver(bool workerThread, double seconds, std::function<void()> fn) const;

  private:
    enum class AdState { Loading, Loaded, Shown };
    struct Ad {
        AdFormat format;
        std::string unit;
        AdScript script;
        AdState state = AdState::Loading;
    };

    AdScript NextScript(AdFormat format);
    AdScript DrawFlaky();
    void Finish(AdId id, const std::string& placement, const AdScript& script, bool early,
                const AdShowHandlers& handlers, bool rewardSent);

    std::string service_;
    AdNetworkOptions options_;
    std::mt19937_64 random_;
    std::map<AdFormat, AdScript> scripts_;
    std::map<AdFormat, std::deque<AdScript>> queued_;
    std::map<AdId, Ad> ads_;
    AdId nextId_ = 1;
    uint64_t showSerial_ = 0;
    bool initialized_ = false;
    bool initStarted_ = false;
    BannerState banner_;
};

}  // namespace engine::sdk
