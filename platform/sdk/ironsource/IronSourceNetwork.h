#pragma once
// The ironSource-like mediation network stand-in. It is started by the attribution service
// (which the publisher layer hands the app key to), keeps at most one interstitial and one
// rewarded video itself, answers through one set of listeners, and loads rewarded videos on its
// own unless told to load them by hand.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/ads/AdNetworkStandIn.h"

namespace engine::sdk {

struct IronSourceListeners {
    std::function<void()> onInitializationCompleted;
    std::function<void()> onBannerLoaded;
    std::function<void(const std::string& description)> onBannerLoadFailed;
    std::function<void()> onBannerClicked;
    std::function<void()> onInterstitialReady;
    std::function<void(const std::string& description)> onInterstitialLoadFailed;
    std::function<void(const std::string& description)> onInterstitialShowFailed;
    std::function<void()> onInterstitialClosed;
    std::function<void()> onRewardedClosed;
    std::function<void(const std::string& description)> onRewardedShowFailed;
    std::function<void()> onRewarded;
    std::function<void()> onRewardedAvailable;
    std::function<void()> onRewardedUnavailable;
    std::function<void(const AdImpression&)> onImpression;
};

class IronSourceNetwork : public AdNetworkStandIn {
  public:
    IronSourceNetwork() : AdNetworkStandIn("ironsource") {}
    static IronSourceNetwork& Current();

    // Replaces every listener at once (an empty set removes them).
    void SetListeners(IronSourceListeners listeners) { listeners_ = std::move(listeners); }
    // Further impression subscribers (the attribution service collects revenue this way).
    void AddImpressionListener(std::function<void(const AdImpression&)> listener);

    void Init(const std::string& appKey);
    void SetManualLoadRewardedVideo(bool manual);
    bool manualRewardedLoading() const { return manualRewarded_; }
    void ShouldTrackNetworkState(bool track);
    void OnApplicationPause(bool paused);
    bool paused() const { return paused_; }
    void StartAdQuality(const std::string& appKey);
    void SetAdQualityConsent(bool consent);

    void LoadBannerAd(int width, int height);
    void DisplayBanner();
    void HideBannerAd();
    void DestroyBannerAd();

    void LoadInterstitial();
    bool IsInterstitialReady() const;
    void ShowInterstitial(const std::string& placement);

    void LoadRewardedVideo();
    bool IsRewardedVideoAvailable() const;
    void ShowRewardedVideo(const std::string& placement);

  private:
    AdShowHandlers HandlersFor(AdFormat format);
    void Impression(const AdImpression& impression) const;

    IronSourceListeners listeners_;
    std::vector<std::function<void(const AdImpression&)>> impressionListeners_;
    std::optional<AdId> interstitial_;
    std::optional<AdId> rewarded_;
    bool rewardedLoading_ = false;
    bool manualRewarded_ = false;
    bool paused_ = false;
};

}  // namespace engine::sdk
