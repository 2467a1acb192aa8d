#pragma once
// The publisher SDK's root: starts the analytics, social and attribution services, resolves the
// test group, runs the consent step, registers the ad providers and keeps the interstitial
// clock. One per process, on the "CorvelSDK" object that survives every scene load.
//
// Start-up is a chain of service callbacks (test group, consent, remote configuration), each
// arriving through the main-thread queue; until the test group is known there are no active
// settings, so every availability question reads false and the cooldown reads "not ready".
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "monetization/ads/AdEventInfo.h"
#include "monetization/ads/AdManager.h"
#include "monetization/ads/CooldownInfo.h"
#include "monetization/ads/Settings.h"
#include "monetization/ads/UserAttributionData.h"
#include "platform/core/Behaviour.h"

namespace Corvel {

// Which providers the SDK object carries. The network wrappers are added by a factory so that
// tests can put scripted providers in their place; a null entry registers nothing for it.
struct AdProviderSet {
    Monetization::Ads::IAdProvider* ironSource = nullptr;
    Monetization::Ads::IAdProvider* admob = nullptr;
    Monetization::Ads::IAdProvider* adjoe = nullptr;
};
using AdProviderFactory = std::function<AdProviderSet(engine::GameObject& sdkObject)>;

class CorvelSDKBehaviour : public engine::Behaviour {
    COMPONENT(CorvelSDKBehaviour)
  public:
    static inline engine::Ref<CorvelSDKBehaviour> Instance;

    // Raised with the active test group id once it is known.
    static inline std::vector<std::function<void(int)>> OnTestGroupFound;
    static inline std::vector<std::function<void()>> OnConsentFinished;
    static inline std::vector<std::function<void(const Monetization::Ads::AdEventInfo&)>>
        OnAdAvailable;
    static inline std::vector<std::function<void(const Monetization::Ads::AdEventInfo&)>>
        OnAppOpenAdFinished;

    // The providers every SDK object made from now on gets (none by default).
    static void SetProviderFactory(AdProviderFactory factory);
    static void ClearStaticState();

    // Seconds the consent dialog may stay open before the SDK goes on without its answer.
    static constexpr double ConsentTimeoutSeconds = 30;

    int ActiveTestGroupID = 1;
    // The active group's switches; empty until the group is known. A copy, so the remote
    // cooldown never changes the settings asset itself.
    const CorvelTestGroupSettings* ActiveTestGroupSettings() const;
    bool testGroupKnown() const { return _activeTestGroupSettings.has_value(); }
    bool providersRegistered() const { return providersRegistered_; }

    Monetization::Ads::AdManager* adManager() const { return _adManager.Get(); }
    bool IsShowingAd() const;
    void ShowInterstitial(const std::string& placementName, Monetization::Ads::SuccessCallback s,
                          Monetization::Ads::FailureCallback f);
    void ShowRewardedVideo(const std::string& placementName, Monetization::Ads::SuccessCallback s,
                           Monetization::Ads::FailureCallback f);
    void LoadInterstitialAd();
    void LoadRewardedVideoAd();
    void ResetInterstitialTime();
    float lastInterstitialShowTime() const { return lastInterstitialShowTime_; }
    static inline std::string activeInterstitialVideoPlacementName;
    std::string activeRewardedVideoPlacementName;

    // The dynamic cooldown, once per completed remote-configuration fetch.
    void UpdateCooldown(bool haveRemoteConfigData,
                        const Monetization::Ads::UserAttributionData* attributionData);
    float GetCooldownValue(const std::string& uaNetworkName,
                           const Monetization::Ads::CooldownInfo* currentDynamicCooldownInfo) const;

    void Awake() override;

  private:
    void StartServices(Settings& settings);
    void OnTestGroupResolved(int id);
    void RunConsentStep();
    void FinishConsent(bool logFinished);
    void RegisterProviders();
    void OnRemoteConfigFetched();

    engine::Ref<Monetization::Ads::AdManager> _adManager;
    std::optional<CorvelTestGroupSettings> _activeTestGroupSettings;
    std::string _currentAdjoeSDKHash;
    float lastInterstitialShowTime_ = 0;
    bool providersRegistered_ = false;
    bool consentDone_ = false;
    AdProviderSet providers_;
};

// Creates the SDK object when the app starts: the start-up scene carries one, so every way of
// running the game (window, headless, tests of the shipped content) starts the SDK the same way.
class CorvelSDKInitializer : public engine::Behaviour {
    COMPONENT(CorvelSDKInitializer)
  public:
    static CorvelSDKBehaviour* OnRuntimeMethodLoad();
    void Awake() override { OnRuntimeMethodLoad(); }
};

}  // namespace Corvel
