#pragma once
// What the ad manager asks of every ad network wrapper. A provider reports everything that
// happens to its ads through its one event callback, on the main thread.
#include <functional>
#include <string>

#include "monetization/ads/AdError.h"
#include "monetization/ads/AdEventInfo.h"
#include "monetization/ads/AdTypes.h"
#include "monetization/ads/UserAttributionData.h"

namespace Corvel::Monetization::Ads {

using SuccessCallback = std::function<void()>;
using FailureCallback = std::function<void(const AdError&)>;
using AdEventCallback = std::function<void(const AdEventInfo&)>;

class IAdProvider {
  public:
    virtual ~IAdProvider() = default;

    virtual const AdEventCallback& OnAdEvent() const = 0;
    virtual void SetOnAdEvent(AdEventCallback callback) = 0;
    virtual bool IsBannerEnabled() const = 0;
    virtual bool IsInterstitialEnabled() const = 0;
    virtual bool IsRewardedVideoEnabled() const = 0;
    virtual bool IsInitialized() const = 0;
    virtual bool HasFallBackProvider() const = 0;
    virtual void SetHasFallbackProvider(bool hasFallback) = 0;
    // False before initialisation.
    virtual bool IsAdAvailable(AdType adType) const = 0;
    // Banner, Interstitial, RewardedVideo and AppOpen; other types are ignored.
    virtual void SetAdTypeEnabled(AdType adType, bool enabled) = 0;
    // Only the first call starts the network; later ones are logged and ignored.
    virtual void Init(bool isAdQualitySDKEnabled) = 0;
    virtual void LoadAd(AdType adType) = 0;
    // Shows an ad of the type. The callbacks belong to this show alone: at most one of them
    // runs, once, and a later show without callbacks never reaches them.
    virtual void ShowAd(AdType adType, const std::string& placementName, SuccessCallback onSuccess,
                        FailureCallback onFailure) = 0;
    virtual std::string GetProviderName() const = 0;
    virtual void DisableBanners() = 0;
    virtual void HideBanners() = 0;
    // Only the first record counts.
    virtual void SetAttributionData(const UserAttributionData& data) = 0;
};

}  // namespace Corvel::Monetization::Ads
