/*
 * Translates ironSource's notices into the provider's ad events and into the outcome of a pending
 * show. StartNetwork installs the listeners and hands the attribution service a starter; the
 * start-up notice then reaches OnInitialized, which loads each enabled format. ShowAd registers
 * the callbacks of a full-screen ad with BeginShow before asking the network, and the closed or
 * show-failed notice settles them later. Rewarded videos share two flags between these steps: one
 * holds back duplicate loads, the other remembers a reward until the video closes.
 */
#include "monetization/ads/ironsource/IronsourceAdProvider.h"

#include "monetization/ads/BannerWhiteSpaceHandler.h"
#include "platform/sdk/AttributionService.h"

namespace Corvel::Monetization::Ads {

using engine::sdk::AdImpression;

namespace {
// An adaptive banner across the device's width at the network's tallest height for it.
constexpr int kScreenWidth = 1080;
constexpr int kMaxAdaptiveHeight = 168;

// An error the network reports without a description still says something.
std::string Describe(const std::string& description) {
    return description.empty() ? "Failed with unknown reason" : description;
}
}  // namespace

void IronsourceAdProvider::Raise(AdType adType, AdEvent adEvent, const std::string& placement,
                                 std::optional<AdError> error) {
    AdEventInfo info(adType, adEvent);
    info.PlacementName = placement;
    info.ProviderName = ProviderName;
    info.AdError = std::move(error);
    RaiseEvent(info);
}

// Nothing counts as available before the start-up notice has arrived. Interstitials and rewarded
// videos also need the network to report one ready, whereas a banner is judged by its enabled flag
// alone.
bool IronsourceAdProvider::IsAdAvailable(AdType adType) const {
    if (!_isInitialized) return false;
    switch (adType) {
        case AdType::Banner:
            return _isBannerEnabled;
        case AdType::Interstitial:
            return _isInterstitialEnabled && Network().IsInterstitialReady();
        case AdType::RewardedVideo:
            return _isRewardedVideoEnabled && Network().IsRewardedVideoAvailable();
        case AdType::AppOpen:
            return _isAppOpenEnabled;
        default:
            return false;
    }
}

void IronsourceAdProvider::StartNetwork(bool isAdQualitySDKEnabled) {
    const std::string appKey = providerSettings_.AppIdAndroid;
    Log("Initializing ..." + appKey);
    if (!_isRewardedVideoEnabled) {
        Log("Disabling rewarded video ad auto-loading");
        // Done before the starter is handed over below, so the setting is in place by the time
        // that starter runs Init.
        Network().SetManualLoadRewardedVideo(true);
    }
    // Listeners go in ahead of the starter: if the service ran it at once, the start-up notice
    // would still find OnInitialized attached.
    AddListeners();
    // The starter captures nothing, so it does not depend on this provider's lifetime, and it
    // takes the key from the settings it is given rather than from appKey.
    engine::sdk::AttributionService::Current().SetMediationStarter(
        [](const engine::sdk::MediationSettings& settings) {
            engine::sdk::IronSourceNetwork::Current().Init(settings.appKey);
        });
    if (isAdQualitySDKEnabled) {
        Log("Initializing Ad Quality SDK");
        if (!appKey.empty()) Network().StartAdQuality(appKey);
    }
}

// Fills one listener set and installs it in a single call at the end. The handlers use this
// provider's members, so each is wrapped in Guarded.
void IronsourceAdProvider::AddListeners() {
    engine::sdk::IronSourceListeners l;
    l.onInitializationCompleted = Guarded([this] { OnInitialized(); });
    l.onBannerLoaded = Guarded([this] {
        Log("Banner ad loaded");
        // The white space follows the banner: on when one loads, off when a load fails or the
        // banner is hidden or disabled.
        BannerWhiteSpaceHandler::SetWhiteSpaceActive(true);
        Raise(AdType::Banner, AdEvent::Loaded);
    });
    l.onBannerLoadFailed = Guarded([this](const std::string& description) {
        Log("Failed to load banner ad", AdLogType::Error);
        BannerWhiteSpaceHandler::SetWhiteSpaceActive(false);
        Raise(AdType::Banner, AdEvent::FailedToLoad, {},
              AdError(Describe(description), ProviderName, {}));
    });
    l.onBannerClicked =
        Guarded([this] { RaiseEvent(AdEventInfo(AdType::Banner, AdEvent::Clicked)); });
    l.onInterstitialReady = Guarded([this] {
        Log("Interstitial ad loaded");
        Raise(AdType::Interstitial, AdEvent::Loaded);
    });
    l.onInterstitialLoadFailed = Guarded([this](const std::string& description) {
        Log("Failed to load interstitial ad", AdLogType::Error);
        Raise(AdType::Interstitial, AdEvent::FailedToLoad, {},
              AdError(Describe(description), ProviderName, lastRequestedInterstitialPlacementName));
    });
    l.onInterstitialShowFailed = Guarded([this](const std::string& description) {
        ReportShowFailure(AdType::Interstitial, Describe(description),
                          lastRequestedInterstitialPlacementName,
                          "Failed to show interstitial ad: " + Describe(description));
    });
    l.onInterstitialClosed = Guarded([this] {
        // An interstitial succeeds by being closed. The show is settled before Closed is raised,
        // so handlers of that event run after the outcome is known.
        SettleSuccess();
        Log("Interstitial closed");
        Raise(AdType::Interstitial, AdEvent::Closed, lastRequestedInterstitialPlacementName);
    });
    l.onRewardedClosed = Guarded([this] {
        // The video has been used up, so LoadRewardedVideo may ask for another.
        shouldLoadNewRewardedVideoAd = true;
        // The outcome is left to OnRewardedClosed, which reads hasEarnedReward, the flag set by
        // the separate reward notice.
        SettleAfterDrain([this] { OnRewardedClosed(); });
    });
    l.onRewardedShowFailed = Guarded([this](const std::string& description) {
        shouldLoadNewRewardedVideoAd = true;
        ReportShowFailure(AdType::RewardedVideo, Describe(description),
                          lastRequestedRewardedVideoPlacementName,
                          "Failed to show rewarded video ad");
    });
    l.onRewarded = Guarded([this] {
        if (!showPending()) return;  // a notice for a show that has already been settled
        // Earning the reward does not settle the show; the success callback waits until the video
        // closes.
        hasEarnedReward = true;
        Raise(AdType::RewardedVideo, AdEvent::Rewarded, lastRequestedRewardedVideoPlacementName);
    });
    l.onRewardedAvailable = Guarded([this] {
        // An ad is now on hand, so further load requests are skipped until it is shown or reported
        // unavailable.
        shouldLoadNewRewardedVideoAd = false;
        Log("Rewarded video ad loaded");
        Raise(AdType::RewardedVideo, AdEvent::Loaded);
    });
    l.onRewardedUnavailable = Guarded([this] {
        shouldLoadNewRewardedVideoAd = true;
        Log("Failed to load rewarded video ad.", AdLogType::Error);
        Raise(AdType::RewardedVideo, AdEvent::FailedToLoad, {},
              AdError("Failed to load rewarded ad", ProviderName, ""));
    });
    l.onImpression = Guarded([this](const AdImpression& i) {
        Log("New impression data received");
        // The ad type is None because one listener serves every format; the record's own adUnit
        // field tells them apart.
        AdEventInfo info(AdType::None, AdEvent::Paid);
        info.ProviderName = ProviderName;
        info.IronsourceImpressionData = ImpressionData{
            i.network, i.adUnit, i.placement, i.country, i.precision, i.revenue, i.currency};
        RaiseEvent(info);
    });
    Network().SetListeners(std::move(l));
}

void IronsourceAdProvider::OnInitialized() {
    // Set first, because IsAdAvailable refuses everything while it is false.
    _isInitialized = true;
    Log("Initialized");
    Network().ShouldTrackNetworkState(true);
    if (_isBannerEnabled) LoadBanner();
    if (_isInterstitialEnabled) LoadInterstitial();
    if (_isRewardedVideoEnabled) LoadRewardedVideo();
}

void IronsourceAdProvider::LoadAd(AdType adType) {
    switch (adType) {
        case AdType::Banner:
            LoadBanner();
            break;
        case AdType::Interstitial:
            LoadInterstitial();
            break;
        case AdType::RewardedVideo:
            LoadRewardedVideo();
            break;
        default:
            break;
    }
}

void IronsourceAdProvider::LoadBanner() {
    if (!_isBannerEnabled) return;
    Log("Loading banner ad...");
    Network().LoadBannerAd(kScreenWidth, kMaxAdaptiveHeight);
}

void IronsourceAdProvider::LoadInterstitial() {
    if (!_isInterstitialEnabled) return;
    Log("Loading interstitial ad...");
    Network().LoadInterstitial();
}

void IronsourceAdProvider::LoadRewardedVideo() {
    if (!_isRewardedVideoEnabled) return;
    // The flag is false both while a request is running and while a loaded video waits to be
    // shown, so either case ends here.
    if (!shouldLoadNewRewardedVideoAd) {
        Log("There is an ongoing load request for rewarded videos");
        return;
    }
    // Cleared before the network call, so that a failure reported during the call can set it to
    // true again without being overwritten.
    shouldLoadNewRewardedVideoAd = false;
    Log("Loading rewarded video ad...");
    Network().LoadRewardedVideo();
}

void IronsourceAdProvider::ShowAd(AdType adType, const std::string& placementName,
                                  SuccessCallback onSuccess, FailureCallback onFailure) {
    switch (adType) {
        case AdType::Banner:
            if (!_isBannerEnabled) return;
            Log("Showing banner ad...");
            Network().DisplayBanner();
            return;
        case AdType::Interstitial:
            if (!_isInterstitialEnabled) return;
            // The show is registered before the network is asked, so a failure reported during the
            // call has a pending show to settle.
            BeginShow(adType, placementName, std::move(onSuccess), std::move(onFailure));
            Log("Showing interstitial ad...");
            Network().ShowInterstitial(placementName);
            return;
        case AdType::RewardedVideo:
            if (!_isRewardedVideoEnabled) return;
            Log("Showing rewarded video ad...");
            BeginShow(adType, placementName, std::move(onSuccess), std::move(onFailure));
            // Showing consumes the loaded video, so the next load request is let through.
            shouldLoadNewRewardedVideoAd = true;
            Network().ShowRewardedVideo(placementName);
            return;
        default:
            return;
    }
}

// Decides a closed video's outcome from hasEarnedReward: success if the reward notice came,
// failure otherwise. Closed is raised in both cases, and carries the error only in the second.
void IronsourceAdProvider::OnRewardedClosed() {
    // Copied before settling, since a callback may start another show and change the member while
    // Closed still has to name this one.
    const std::string placement = lastRequestedRewardedVideoPlacementName;
    if (hasEarnedReward) {
        Log("Rewarded video closed with reward");
        SettleSuccess();
        // Each video must earn its own reward; a flag left set would turn the next unrewarded
        // close into a success.
        hasEarnedReward = false;
        Raise(AdType::RewardedVideo, AdEvent::Closed, placement);
        return;
    }
    Log("Rewarded video closed without reward");
    AdError error("Rewarded Video closed without getting any rewards", ProviderName, placement);
    SettleFailure(error);
    Raise(AdType::RewardedVideo, AdEvent::Closed, placement, error);
}

// Goes further than HideBanners by destroying the banner after hiding it, so a later banner has to
// be loaded again.
void IronsourceAdProvider::DisableBanners() {
    Log("Disabling banner ad ...");
    if (!_isBannerEnabled) return;
    Network().HideBannerAd();
    Network().DestroyBannerAd();
    BannerWhiteSpaceHandler::SetWhiteSpaceActive(false);
    Log("Banner ad disabled");
}

void IronsourceAdProvider::HideBanners() {
    Log("Hiding banner ad ...");
    if (!_isBannerEnabled) return;
    Network().HideBannerAd();
    BannerWhiteSpaceHandler::SetWhiteSpaceActive(false);
    Log("Banner ad is hidden now");
}

void IronsourceAdProvider::OnApplicationPause(bool paused) {
    // Asks the network itself rather than _isInitialized, so pauses are not forwarded before the
    // network has been started.
    if (Network().initialized()) Network().OnApplicationPause(paused);
}

}  // namespace Corvel::Monetization::Ads
