#pragma once
// The state every provider shares and the bookkeeping of one show. A show's callbacks are held
// from ShowAd until the show settles; settling runs at most one of them, once, and forgets both,
// so a late, repeated or foreign close can never pay for another show. Each show raises Closed
// at most once, however often the network reports the close.
#include <string>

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
    // Raises an event; Closed only once per show.
    void RaiseEvent(const AdEventInfo& info);
    // Logs through AdLogger under this provider's name.
    void Log(std::string_view message, AdLogType type = AdLogType::Debug) const;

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

  private:
    AdEventCallback OnAdEvent_;
    bool showPending_ = false;
    bool closeRaised_ = true;
};

}  // namespace Corvel::Monetization::Ads
