/*
 * Drives the adjoe SDK through one shared network object and turns its callbacks into ad events
 * and show results. StartNetwork copies the placement ids and leads to OnNetworkStarted, which
 * marks the provider ready and requests the first ads; later loads come through LoadAd. ShowAd
 * opens a show with BeginShow before it calls the network, and the listener callbacks end that
 * show by settling it or reporting a failure. Rewarded loads and shows share one flag, which holds
 * back a second load while one is running or its ad is still unused.
 */
#include "monetization/ads/adjoe/AdjoeAdProvider.h"

#include "monetization/ads/BannerWhiteSpaceHandler.h"
#include "platform/sdk/AttributionService.h"

namespace Corvel::Monetization::Ads {

using engine::sdk::AdImpression;
using engine::sdk::AdjoeError;

// An empty SDK message is replaced by the fixed unknown-reason text, so logs and errors built from
// it still say something.
std::string AdjoeAdProvider::MessageOf(const AdjoeError& error) {
    return error.message.empty() ? UnknownFailureErrorMessage : error.message;
}

void AdjoeAdProvider::Raise(AdType adType, AdEvent adEvent, const std::string& placement,
                            std::optional<AdError> error) {
    AdEventInfo info(adType, adEvent);
    info.PlacementName = placement;
    info.ProviderName = ProviderName;
    info.AdError = std::move(error);
    RaiseEvent(info);
}

// Before OnNetworkStarted has run the answer is false, so the network is not asked about placement
// ids that may still be empty.
bool AdjoeAdProvider::IsAdAvailable(AdType adType) const {
    if (!_isInitialized) return false;
    switch (adType) {
        case AdType::Banner:
            // No loaded state is kept here for banners, so the enabled flag decides alone.
            return _isBannerEnabled;
        case AdType::Interstitial:
            return _isInterstitialEnabled &&
                   Network().IsInterstitialAvailable(interstitialPlacementID);
        case AdType::RewardedVideo:
            return _isRewardedVideoEnabled &&
                   Network().IsRewardedAvailable(rewardedVideoPlacementID);
        case AdType::AppOpen:
            return _isAppOpenEnabled;
        default:
            return false;
    }
}

// The placement ids must be copied before OnNetworkStarted, because that method starts loading
// with them, possibly within this same call.
void AdjoeAdProvider::StartNetwork(bool) {
    const std::string appId = providerSettings_.AppIdAndroid;
    Log("Initializing ..." + appId);
    bannerPlacementID = providerSettings_.bannerPlacementIdAndroid;
    interstitialPlacementID = providerSettings_.interstitialPlacementIdAndroid;
    rewardedVideoPlacementID = providerSettings_.rewardedVideoPlacementIdAndroid;
    // An adjoe that is already running gets no second Init; its start is treated as just finished.
    if (Network().initialized()) {
        OnNetworkStarted();
        return;
    }
    // Without consent management nobody has started adjoe, yet its banners and fallback ads
    // are registered all the same: start it here, without the dialog.
    Network().Init(appId, Guarded([this] { OnNetworkStarted(); }));
}

void AdjoeAdProvider::OnNetworkStarted() {
    // A second pass would subscribe to impressions again, and one paid impression would then raise
    // two Paid events.
    if (_isInitialized) return;
    auto& attribution = engine::sdk::AttributionService::Current();
    const std::string userId = attribution.userId();
    if (!userId.empty()) {
        Log("Attribution user id: " + userId);
        // The id is set before the first loads are requested below. Without an id the start still
        // goes on, with a log line only.
        Network().SetUserId(userId);
    } else {
        Log("Could not get the attribution user id: the attribution service has not started");
    }
    _isInitialized = true;
    Log("Initialized");
    // This subscription belongs to the whole network and not to one show, so the event has type
    // None, and the placement travels only inside the impression data.
    Network().SubscribeImpressions(Guarded([this](const AdImpression& i) {
        Log("New impression data received");
        AdEventInfo info(AdType::None, AdEvent::Paid);
        info.ProviderName = ProviderName;
        // The values are matched to the fields by position, so their order must follow the
        // declaration of ImpressionData.
        info.AdjoeImpressionData = ImpressionData{i.network,   i.adUnit,  i.placement, i.country,
                                                  i.precision, i.revenue, i.currency};
        RaiseEvent(info);
    }));
    if (_isBannerEnabled) LoadBanner();
    if (_isInterstitialEnabled) LoadInterstitial();
    if (_isRewardedVideoEnabled) LoadRewardedVideo();
}

void AdjoeAdProvider::LoadAd(AdType adType) {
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
        // No load is started. The network's own not-implemented message is raised as FailedToLoad
        // within this call, so whoever listens for a load result gets one.
        case AdType::AppOpen: {
            const AdError error(Network().AppOpenNotImplemented().message, ProviderName, "");
            Log("Failed to load app open ad: " + error.ErrorMessage());
            Raise(AdType::AppOpen, AdEvent::FailedToLoad, {}, error);
            break;
        }
        default:
            break;
    }
}

void AdjoeAdProvider::LoadBanner() {
    if (!_isBannerEnabled) return;
    Log("Loading banner ad...");
    Network().LoadBannerAd(bannerPlacementID, Guarded([this] { Log("Showing banner ad..."); }),
                           Guarded([this] {
                               Log("Banner ad loaded");
                               // The white space is switched on before Loaded is raised, so
                               // listeners of that event meet the new state.
                               BannerWhiteSpaceHandler::SetWhiteSpaceActive(true);
                               Raise(AdType::Banner, AdEvent::Loaded, bannerPlacementID);
                           }),
                           Guarded([this](const AdjoeError& e) {
                               const std::string message = MessageOf(e);
                               Log("Failed to load banner ad: " + message);
                               BannerWhiteSpaceHandler::SetWhiteSpaceActive(false);
                               Raise(AdType::Banner, AdEvent::FailedToLoad, bannerPlacementID,
                                     AdError(message, ProviderName, bannerPlacementID));
                           }));
}

// There is no in-progress flag as for rewarded videos: while interstitials are enabled, each call
// sends a request.
void AdjoeAdProvider::LoadInterstitial() {
    if (!_isInterstitialEnabled) return;
    Log("Loading interstitial ad...");
    Network().LoadInterstitial(
        interstitialPlacementID, Guarded([this] {
            Log("Interstitial ad loaded");
            Raise(AdType::Interstitial, AdEvent::Loaded, interstitialPlacementID);
        }),
        Guarded([this](const AdjoeError& e) {
            Log("Failed to load interstitial ad");
            // The event's own placement stays empty; the error names the placement last asked for
            // in a show, not the adjoe placement id.
            Raise(AdType::Interstitial, AdEvent::FailedToLoad, {},
                  AdError(MessageOf(e), ProviderName, lastRequestedInterstitialPlacementName));
        }));
}

// The flag admits one load at a time. The first call sets it to false and a successful load leaves
// it so, which makes a second LoadAd log and return. Once ShowRewardedVideo sets it to true, the
// next LoadAd sends a request again.
void AdjoeAdProvider::LoadRewardedVideo() {
    if (!_isRewardedVideoEnabled) return;
    if (!shouldLoadNewRewardedVideoAd) {
        Log("There is an ongoing load request for rewarded videos");
        return;
    }
    // Cleared before the network call, so that a failure reported during the call can still set it
    // back to true afterwards.
    shouldLoadNewRewardedVideoAd = false;
    Log("Loading rewarded video ad...");
    Network().LoadRewarded(rewardedVideoPlacementID, Guarded([this] {
                               // A show attempt made while this load was running may have reopened
                               // the flag. It is closed again because a fresh ad is now waiting.
                               shouldLoadNewRewardedVideoAd = false;
                               Log("Rewarded video ad loaded");
                               Raise(AdType::RewardedVideo, AdEvent::Loaded);
                           }),
                           Guarded([this](const AdjoeError& e) {
                               // Without this a failed load would block further loads until some
                               // show reopened the flag.
                               shouldLoadNewRewardedVideoAd = true;
                               Log("Failed to load rewarded video ad.: " + MessageOf(e));
                               // The network's message goes to the log only; the event carries a
                               // fixed text.
                               Raise(AdType::RewardedVideo, AdEvent::FailedToLoad, {},
                                     AdError("Failed to load rewarded ad", ProviderName, ""));
                           }));
}

// BeginShow has to come before the network call, since the listener callbacks settle the show it
// opens. A disabled type returns before that, so no show is left pending.
void AdjoeAdProvider::ShowAd(AdType adType, const std::string& placementName,
                             SuccessCallback onSuccess, FailureCallback onFailure) {
    switch (adType) {
        case AdType::Banner:
            if (!_isBannerEnabled) return;
            Log("Showing banner ad...");
            Network().ShowBannerAd(bannerPlacementID);
            return;
        case AdType::Interstitial:
            if (!_isInterstitialEnabled) return;
            BeginShow(adType, placementName, std::move(onSuccess), std::move(onFailure));
            ShowInterstitial(placementName);
            return;
        case AdType::RewardedVideo:
            if (!_isRewardedVideoEnabled) return;
            BeginShow(adType, placementName, std::move(onSuccess), std::move(onFailure));
            ShowRewardedVideo(placementName);
            return;
        case AdType::AppOpen:
            // The request is opened and reported as failed in one go, so it takes the same path as
            // a failed show of another type.
            BeginShow(adType, placementName, std::move(onSuccess), std::move(onFailure));
            ReportShowFailure(AdType::AppOpen, Network().AppOpenNotImplemented().message,
                              placementName, "Failed to show app open ad: Not implemented",
                              AdLogType::Debug);
            return;
        default:
            return;
    }
}

void AdjoeAdProvider::ShowInterstitial(const std::string& placementName) {
    Log("Showing interstitial ad...");
    engine::sdk::AdjoeShowListener l;
    // The callbacks run after this method has returned, so they hold their own copy of the
    // placement name; a captured reference could dangle.
    l.onClosed = Guarded([this, placementName] {
        SettleSuccess();
        Log("Interstitial closed");
        Raise(AdType::Interstitial, AdEvent::Closed, placementName);
    });
    l.onError = Guarded([this, placementName](const AdjoeError& e) {
        const std::string message = MessageOf(e);
        ReportShowFailure(AdType::Interstitial, message, placementName,
                          "Failed to show interstitial ad: " + message, AdLogType::Debug);
    });
    l.onExpired = Guarded([this, placementName] {
        // The show this ad was meant for ends here, or nothing would ever end it.
        if (showPending())
            ReportShowFailure(AdType::Interstitial, "Ad expired", placementName,
                              "Failed to show interstitial ad: Ad expired", AdLogType::Debug);
        LoadInterstitial();
    });
    Network().ShowInterstitial(interstitialPlacementID, placementName, std::move(l));
}

void AdjoeAdProvider::ShowRewardedVideo(const std::string& placementName) {
    Log("Showing rewarded video ad...");
    // The loaded ad counts as used once its show starts, so the next load is allowed from here on.
    shouldLoadNewRewardedVideoAd = true;
    engine::sdk::AdjoeShowListener l;
    l.onReward = Guarded([this](double) {
        if (!showPending()) return;  // a notice for a show that has already been settled
        // The reward is only noted here. The show is settled when the ad closes, and
        // OnRewardedClosed reads this flag to choose success or failure.
        hasEarnedReward = true;
        RaiseEvent(AdEventInfo(AdType::RewardedVideo, AdEvent::Rewarded));
    });
    l.onClosed = Guarded([this] {
        shouldLoadNewRewardedVideoAd = true;
        // The result depends on whether the reward callback has run, so the decision is passed to
        // SettleAfterDrain and not made on the spot.
        SettleAfterDrain([this] { OnRewardedClosed(); });
    });
    l.onError = Guarded([this, placementName](const AdjoeError& e) {
        shouldLoadNewRewardedVideoAd = true;
        ReportShowFailure(AdType::RewardedVideo, MessageOf(e), placementName,
                          "Failed to show rewarded video ad", AdLogType::Debug);
    });
    l.onExpired = Guarded([this, placementName] {
        // Must come before LoadRewardedVideo below, which would otherwise take the expired ad for
        // an ongoing request and return.
        shouldLoadNewRewardedVideoAd = true;
        if (showPending())
            ReportShowFailure(AdType::RewardedVideo, "Ad expired", placementName,
                              "Failed to show rewarded video ad", AdLogType::Debug);
        LoadRewardedVideo();
    });
    Network().ShowRewarded(rewardedVideoPlacementID, placementName, std::move(l));
}

void AdjoeAdProvider::OnRewardedClosed() {
    // Copied before settling, so the Closed event keeps this show's placement even if settling
    // leads to another request.
    const std::string placement = lastRequestedRewardedVideoPlacementName;
    if (hasEarnedReward) {
        Log("Rewarded video closed with reward");
        SettleSuccess();
        // The next show has to earn its own reward.
        hasEarnedReward = false;
        Raise(AdType::RewardedVideo, AdEvent::Closed, placement);
        return;
    }
    Log("Rewarded video closed without reward");
    // One error object serves both the settled show and the Closed event, so both give the same
    // reason.
    AdError error("Rewarded video closed without reward", ProviderName, placement);
    SettleFailure(error);
    Raise(AdType::RewardedVideo, AdEvent::Closed, placement, error);
}

// Empty names are skipped, which leaves those fields of the record at their defaults: with a
// network name and no channel, only the network is filled in. The install time is copied in every
// case, so an unset one goes out as 0. The user id is not part of the record, since
// OnNetworkStarted sends it separately.
void AdjoeAdProvider::ApplyAttributionData(const UserAttributionData& data) {
    Log("Sending attribution data to adjoe");
    engine::sdk::AdjoeUserAcquisition record;
    if (!data.NetworkName.empty()) record.network = data.NetworkName;
    if (!data.ChannelName.empty()) record.channel = data.ChannelName;
    if (!data.SourceBundleID.empty()) record.subId = data.SourceBundleID;
    record.installTime = data.CreatedAt;
    Network().SetUserAcquisition(record);
}

void AdjoeAdProvider::DisableBanners() {
    Log("Disabling banner ad ...");
    // Before the start there is no banner to hide, and the white space is left as it is.
    if (!_isInitialized || !_isBannerEnabled) return;
    Network().HideBannerAd(bannerPlacementID);
    BannerWhiteSpaceHandler::SetWhiteSpaceActive(false);
    Log("Banner ad disabled");
}

// The placement id and the enabled flag stay untouched, so ShowAd can ask for the same banner
// again.
void AdjoeAdProvider::HideBanners() {
    Log("Hiding banner ad ...");
    if (!_isInitialized || !_isBannerEnabled) return;
    Network().HideBannerAd(bannerPlacementID);
    BannerWhiteSpaceHandler::SetWhiteSpaceActive(false);
    Log("Banner ad is hidden now");
}

}  // namespace Corvel::Monetization::Ads
