#pragma once
// One ad provider on its network stand-in, with everything it reports collected: its events,
// the success and failure callbacks of its shows, and the ad log. The harness says how each
// provider is made and started, so one table of cases can run against all three.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "monetization/ads/AdLogger.h"
#include "monetization/ads/AdProviderBase.h"
#include "monetization/ads/adjoe/AdjoeAdProvider.h"
#include "monetization/ads/admob/AdmobAdProvider.h"
#include "monetization/ads/ironsource/IronsourceAdProvider.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/device/Reachability.h"
#include "platform/log/Log.h"
#include "platform/sdk/AttributionService.h"
#include "platform/sdk/adjoe/AdjoeNetwork.h"
#include "platform/sdk/admob/AdmobNetwork.h"
#include "platform/sdk/ads/AdScreen.h"
#include "platform/sdk/ironsource/IronSourceNetwork.h"
#include "support/TempPrefs.h"

namespace ads_testing {

namespace Ads = Corvel::Monetization::Ads;
using Ads::AdEvent;
using Ads::AdType;
using engine::sdk::AdFill;
using engine::sdk::AdFormat;
using engine::sdk::AdScript;
using engine::sdk::AdShowOutcome;

enum class Network { Admob, IronSource, Adjoe };

// Sets only the load result; the show outcome keeps the script's default. WithOutcome does the
// reverse.
inline AdScript WithFill(AdFill fill) {
    AdScript s;
    s.fill = fill;
    return s;
}
inline AdScript WithOutcome(AdShowOutcome outcome, bool workerThread = false) {
    AdScript s;
    s.show = outcome;
    s.workerThread = workerThread;
    return s;
}
// Options for a network whose start is delayed by the given seconds.
inline engine::sdk::AdNetworkOptions LateStart(double seconds) {
    engine::sdk::AdNetworkOptions o;
    o.init = engine::sdk::AdInitBehaviour::Late;
    o.lateSeconds = seconds;
    return o;
}

// The name is also the tag in the provider's log lines and the prefix of its settings, so a
// changed spelling here breaks every AdLine check.
inline std::string NameOf(Network n) {
    switch (n) {
        case Network::Admob:
            return "Admob";
        case Network::IronSource:
            return "IronSource";
        case Network::Adjoe:
            return "Adjoe";
    }
    return "";
}

inline engine::sdk::AdNetworkStandIn& StandIn(Network n) {
    switch (n) {
        case Network::Admob:
            return engine::sdk::AdmobNetwork::Current();
        case Network::IronSource:
            return engine::sdk::IronSourceNetwork::Current();
        case Network::Adjoe:
            break;
    }
    // Adjoe is returned here and not in its case, so that every path through the function ends in
    // a return.
    return engine::sdk::AdjoeNetwork::Current();
}

// Derives each id from the name, for example "Admob-app" and "Admob-banner", so ids of different
// networks can't be mixed up unnoticed. Only the Android fields are filled.
inline Ads::AdProviderSettings SettingsFor(Network n) {
    const std::string p = NameOf(n);
    Ads::AdProviderSettings s;
    s.AppIdAndroid = p + "-app";
    s.bannerPlacementIdAndroid = p + "-banner";
    s.interstitialPlacementIdAndroid = p + "-interstitial";
    s.rewardedVideoPlacementIdAndroid = p + "-rewarded";
    s.appOpenPlacementIdAndroid = p + "-app-open";
    return s;
}

inline AdFormat FormatOf(AdType t) {
    switch (t) {
        case AdType::Banner:
            return AdFormat::Banner;
        case AdType::RewardedVideo:
            return AdFormat::Rewarded;
        case AdType::AppOpen:
            return AdFormat::AppOpen;
        // Types without a case of their own, AdType::None among them, also come out as
        // Interstitial.
        default:
            return AdFormat::Interstitial;
    }
}

class ProviderFixture {
  public:
    explicit ProviderFixture(Network network) : network_(network) {
        // Needed for the log checks: while the switch is off, the ad logger writes nothing to
        // capture.
        Ads::AdLogger::SetLoggingEnabled(true);
        engine::Log::SetConsoleEnabled(false);
        engine::Reachability::Set(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
        // Marks this as a later run, so that AdMob asks for its app-open ad. A test of the first
        // session deletes the key before Make.
        engine::PlayerPrefs::SetInt(Ads::AdmobAdProvider::FirstSessionKey, 0);
    }
    ~ProviderFixture() {
        Ads::AdLogger::SetLoggingEnabled(false);
        engine::Log::SetConsoleEnabled(true);
        engine::Reachability::Set(engine::NetworkReachability::ReachableViaLocalAreaNetwork);
    }

    // Adds the provider with the given types switched on (not yet started).
    Ads::AdProviderBase& Make(std::vector<AdType> types) {
        engine::GameObject* go = engine::GameObject::Create("CorvelSDK");
        switch (network_) {
            case Network::Admob:
                provider = go->AddComponent<Ads::AdmobAdProvider>();
                break;
            case Network::IronSource:
                provider = go->AddComponent<Ads::IronsourceAdProvider>();
                break;
            case Network::Adjoe:
                provider = go->AddComponent<Ads::AdjoeAdProvider>();
                break;
        }
        provider->SetProviderSettings(SettingsFor(network_));
        for (AdType t : types) provider->SetAdTypeEnabled(t, true);
        // The callback captures this, so the fixture must stay in place while the provider can
        // still report. It is set before Init, so events from the start are collected too.
        provider->SetOnAdEvent([this](const Ads::AdEventInfo& e) {
            events.push_back(e);
            eventThreads.push_back(std::this_thread::get_id());
        });
        return *provider;
    }

    // Init, plus what starts the network outside the provider (the attribution service starts
    // ironSource), then time for the start and the first loads.
    void Start(double seconds = 2) {
        provider->Init(false);
        if (network_ == Network::IronSource) {
            auto& attribution = engine::sdk::AttributionService::Current();
            attribution.Start("token");
            engine::sdk::MediationSettings m;
            // The same id that Make passed to the provider as its app id, here "IronSource-app".
            m.appKey = SettingsFor(network_).AppIdAndroid;
            attribution.SetMediationSettings(m);
        }
        engine.RunSeconds(seconds);
    }

    // Only sends the request and runs no time; the caller advances the engine until the callbacks
    // are due. Successes are counted, failures kept in order.
    void Show(AdType type, const std::string& placement) {
        provider->ShowAd(
            type, placement, [this] { ++successes; },
            [this](const Ads::AdError& e) { failures.push_back(e); });
    }

    int Count(AdEvent event, AdType type) const {
        int n = 0;
        for (const auto& e : events)
            if (e.AdEvent == event && e.AdType == type) ++n;
        return n;
    }
    // Searches from the back and gives null if there is no such event. The pointer leads into
    // events, so use it before the engine runs again: a new event can move the vector's contents.
    const Ads::AdEventInfo* Last(AdEvent event) const {
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->AdEvent == event) return &*it;
        return nullptr;
    }
    engine::sdk::AdNetworkStandIn& network() const { return StandIn(network_); }

    // Declared first, so it is built before the other members and destroyed after them.
    engine::Engine engine;
    testing_support::TempPrefs prefs;
    engine::LogCapture log;
    Ads::AdProviderBase* provider = nullptr;
    std::vector<Ads::AdEventInfo> events;
    // Runs parallel to events: entry i is the thread on which event i was reported.
    std::vector<std::thread::id> eventThreads;
    int successes = 0;
    std::vector<Ads::AdError> failures;

  private:
    Network network_;
};

// Gives the full text the ad logger writes, for example "[CorvelSDK Monetization] Adjoe : Not
// implemented".
inline std::string AdLine(Network n, const std::string& message) {
    return "[CorvelSDK Monetization] " + NameOf(n) + " : " + message;
}

}  // namespace ads_testing
