#pragma once
// The state every provider shares and the bookkeeping of one show. A show's callbacks are held
// from ShowAd until the show settles; settling runs at most one of them, once, and forgets both,
// so a late, repeated or foreign close can never pay for another show. Each show raises Closed
// at most once, however often the network reports the close.
#include <cstdint>
#include <memory>
#include <string>

#include "monetization/ads/AdProviderSettings.h"
#include "monetization/ads/IAdProvider.h"
#include "platform/core/Behaviour.h"

namespace Corvel::Monetization::Ads {

class AdProviderBase : public engine::Behaviour, public IAdProvider {
  public:
    const AdEventCallback& OnAdEvent() const override { return OnAdEvent_; }
    void SetOnAdEvent(AdEventCallback callback) override { OnAdEvent_ = std::move(callback); }
    bool IsBannerEnabled() const override { return _isBannerEnabled; }
    bool IsInterstitialEnabled() const override { return _isInterstitialEnabled; }
    bool IsRewardedVideoEnabled() const override { return _isRewardedVideoEnabled; }
    bool IsAppOpenEnabled() const { return _isAppOpenEnabled; }
    bool IsInitialized() const override { return _isInitialized; }
    bool HasFallBackProvider() const override { return _hasFallBackProvider; }
    void SetHasFallbackProvider(bool hasFallback) override { _hasFallBackProvider = hasFallback; }
    void SetAdTypeEnabled(AdType adType, bool enabled) override;
    bool IsTypeEnabled(AdType adType) const;
    void Init(bool isAdQualitySDKEnabled) override;
    std::string GetProviderName() const override { return ProviderName; }
    void SetAttributionData(const UserAttributionData& data) override;

    // Whether a show is on screen and not yet settled.
    bool showPending() const { return showPending_; }
    // The network's app id and unit ids; the SDK hands them over before Init.
    void SetProviderSettings(const AdProviderSettings& settings) { providerSettings_ = settings; }
    const AdProviderSettings& providerSettings() const { return providerSettings_; }

  protected:
    explicit AdProviderBase(std::string providerName) : ProviderName(std::move(providerName)) {}

    // The network start behind Init; runs once.
    virtual void StartNetwork(bool isAdQualitySDKEnabled) = 0;
    // The attribution record behind SetAttributionData; runs once.
    virtual void ApplyAttributionData(const UserAttributionData& data) { (void)data; }

    // Opens a show: its callbacks replace whatever an earlier show left behind.
    void BeginShow(AdType adType, const std::string& placementName, SuccessCallback onSuccess,
                   FailureCallback onFailure);
    // Ends the open show with success or failure; does nothing once it has settled.
    void SettleSuccess();
    void SettleFailure(const AdError& error);
    // Ends it without calling either (a fallback provider takes over the request).
    void SettleSilently();
    // Runs `settle` once the current queue drain is over, once per show: a rewarded show's
    // close is decided after every notice that arrived with it, a reward notice reported after
    // the close included.
    void SettleAfterDrain(std::function<void()> settle);
    // A show the network could not make: the error carries the network's message and the
    // placement; the failure callback runs only without a fallback provider, which otherwise
    // takes the request; FailedToShow is raised either way.
    void ReportShowFailure(AdType adType, const std::string& message,
                           const std::string& placementName, std::string_view logLine,
                           AdLogType logType = AdLogType::Error);
    // Raises an event; Closed only once per show.
    void RaiseEvent(const AdEventInfo& info);
    // Logs through AdLogger under this provider's name.
    void Log(std::string_view message, AdLogType type = AdLogType::Debug) const;
    // Wraps a network answer so that it does nothing once this provider is gone: the network
    // stand-ins outlive the scene object that asked them.
    template <class F>
    auto Guarded(F fn) const {
        return [life = std::weak_ptr<int>(life_), fn = std::move(fn)](auto&&... args) mutable {
            if (!life.expired()) fn(std::forward<decltype(args)>(args)...);
        };
    }

    const std::string ProviderName;
    bool _isInitialized = false;
    bool _isBannerEnabled = false;
    bool _isInterstitialEnabled = false;
    bool _isRewardedVideoEnabled = false;
    bool _isAppOpenEnabled = false;
    bool _hasFallBackProvider = false;
    bool initializationRequested = false;
    SuccessCallback onSuccessCallback;
    FailureCallback onFailureCallback;
    bool hasEarnedReward = false;
    std::string lastRequestedInterstitialPlacementName;
    std::string lastRequestedRewardedVideoPlacementName;
    bool hasSetAttributionData = false;

    AdProviderSettings providerSettings_;

  private:
    AdEventCallback OnAdEvent_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
    bool showPending_ = false;
    bool closeRaised_ = true;
    bool settleQueued_ = false;
    uint64_t showSerial_ = 0;
};

}  // namespace Corvel::Monetization::Ads
