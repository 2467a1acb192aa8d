/*
 * Loads and shows AdMob ads, holding at most one per format, and raises an event for each outcome.
 * After initialization the app-open ad goes first, and the other formats start loading when its
 * load has ended, or directly if it is disabled or skipped. Interstitial and rewarded loads are
 * gated by flags that a failed load or the use of the ad reopens. Their shows are opened by
 * BeginShow and settled in the network's handlers, while app-open shows run without result
 * callbacks. A first-session flag in PlayerPrefs holds back the app-open ad on a first launch.
 */
#include "monetization/ads/admob/AdmobAdProvider.h"

#include "monetization/ads/BannerWhiteSpaceHandler.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/time/UtcClock.h"

namespace Corvel::Monetization::Ads {

using engine::sdk::AdFormat;
using engine::sdk::AdImpression;
using engine::sdk::AdShowHandlers;

namespace {
// The values are matched to the fields by position, so a change in the order of ImpressionData
// must be repeated here.
ImpressionData ToImpressionData(const AdImpression& i) {
    return {i.network, i.adUnit, i.placement, i.country, i.precision, i.revenue, i.currency};
}
}  // namespace

// Keeps a reason in logs and errors when the network sends an empty text.
std::string AdmobAdProvider::MessageOr(const std::string& message) {
    return message.empty() ? UnknownFailureErrorMessage : message;
}

void AdmobAdProvider::Awake() {
    LoadFirstSessionFlag();
}

// The stored value is read once, and later calls return at the guard, so it does not matter which
// caller comes first. A missing key reads as 1, which means first session. After
// SetFirstSession(false) has stored 0, the next launch reads 0 and the flag is false.
void AdmobAdProvider::LoadFirstSessionFlag() {
    if (firstSessionLoaded_) return;
    firstSessionLoaded_ = true;
    isFirstSession = engine::PlayerPrefs::GetInt(FirstSessionKey, 1) == 1;
    Log(std::string("FirstSession flag loaded from local: ") + (isFirstSession ? "True" : "False"));
}

void AdmobAdProvider::SetFirstSession(bool firstSession) {
    // The stored value must be read before the comparison. Otherwise the new value would be
    // compared with an unread default, and a later read could overwrite it.
    LoadFirstSessionFlag();
    if (isFirstSession == firstSession) return;
    isFirstSession = firstSession;
    engine::PlayerPrefs::SetInt(FirstSessionKey, firstSession ? 1 : 0);
    // Saved at once, so a launch after an abrupt end still finds the new value.
    engine::PlayerPrefs::Save();
    Log(std::string("FirstSession flag saved to local: ") + (firstSession ? "True" : "False"));
}

void AdmobAdProvider::Raise(AdType adType, AdEvent adEvent, const std::string& placement,
                            std::optional<AdError> error) {
    AdEventInfo info(adType, adEvent);
    info.PlacementName = placement;
    info.ProviderName = ProviderName;
    info.AdError = std::move(error);
    RaiseEvent(info);
}

// The callers pass the network placement id here, not the placement name given to ShowAd.
void AdmobAdProvider::RaisePaid(AdType adType, const std::string& placement,
                                const AdImpression& impression) {
    Log("New impression data received");
    AdEventInfo info(adType, AdEvent::Paid);
    info.PlacementName = placement;
    info.ProviderName = ProviderName;
    info.AdmobImpressionData = ToImpressionData(impression);
    RaiseEvent(info);
}

bool AdmobAdProvider::IsAdAvailable(AdType adType) const {
    if (!_isInitialized) return false;
    switch (adType) {
        case AdType::Banner:
            // bannerAd is true from a successful load until the banner is destroyed or a new load
            // begins; hiding does not change it.
            return _isBannerEnabled && bannerAd;
        case AdType::Interstitial:
            // The optional id is tested before it is dereferenced, and the network then says
            // whether that ad can still be shown.
            return _isInterstitialEnabled && interstitialAd && Network().IsReady(*interstitialAd);
        case AdType::RewardedVideo:
            return _isRewardedVideoEnabled && rewardedAd && Network().IsReady(*rewardedAd);
        case AdType::AppOpen:
            // An app-open ad goes stale. One loaded at time 1000 counts as available while the
            // clock is below 1000 plus APPOPEN_TIMEOUT, and no longer at that exact moment.
            return _isAppOpenEnabled && appOpenAd && !isShowingAppOpenAd &&
                   engine::UtcClock::Now() < appOpenAdExpirationTime;
        default:
            return false;
    }
}

void AdmobAdProvider::StartNetwork(bool) {
    LoadFirstSessionFlag();
    Log("Initializing ..." + providerSettings_.AppIdAndroid);
    if (_testMode) {
        // A missing device id only leaves test mode unconfigured; the start continues.
        if (_testDeviceID.empty()) {
            Log("You have to provide device ID for enabling test mode");
        } else {
            Network().SetTestDeviceIds({_testDeviceID});
            Log("Test mode has been configured");
        }
    }
    bannerPlacementID = providerSettings_.bannerPlacementIdAndroid;
    interstitialPlacementID = providerSettings_.interstitialPlacementIdAndroid;
    rewardedVideoPlacementID = providerSettings_.rewardedVideoPlacementIdAndroid;
    appOpenPlacementID = providerSettings_.appOpenPlacementIdAndroid;
    // Set before Initialize, so that ad events come on the main thread from the start; the
    // handlers change members without a lock.
    Network().SetRaiseAdEventsOnMainThread(true);
    Network().Initialize(providerSettings_.AppIdAndroid, Guarded([this] {
                             // Set before any load is requested, because IsAdAvailable answers
                             // false until then.
                             _isInitialized = true;
                             Log("Initialized");
                             if (_isAppOpenEnabled) {
                                 // The other formats wait for the app-open load, so it does not
                                 // compete with them. LoadAppOpenAd runs this callback after a
                                 // success, after a failure and on a first session, so they are
                                 // not held up by a missing ad.
                                 LoadAppOpenAd([this] { LoadGeneralAds(); });
                             } else {
                                 // Whoever waits for the app-open phase must not be held back.
                                 Raise(AdType::AppOpen, AdEvent::Finished);
                                 LoadGeneralAds();
                             }
                         }));
}

void AdmobAdProvider::LoadGeneralAds() {
    if (_isBannerEnabled) LoadBannerAd();
    if (_isInterstitialEnabled) LoadInterstitialAd();
    if (_isRewardedVideoEnabled) LoadRewardedVideoAd();
}

void AdmobAdProvider::LoadAd(AdType adType) {
    switch (adType) {
        case AdType::Banner:
            LoadBannerAd();
            break;
        case AdType::Interstitial:
            LoadInterstitialAd();
            break;
        case AdType::RewardedVideo:
            LoadRewardedVideoAd();
            break;
        case AdType::AppOpen:
            // A later app-open load gets no completion callback, as it must not start the general
            // loads again.
            LoadAppOpenAd(nullptr);
            break;
        default:
            break;
    }
}

void AdmobAdProvider::LoadAppOpenAd(std::function<void()> completeCallback) {
    if (!_isAppOpenEnabled) return;
    LoadFirstSessionFlag();
    // No ad is requested on a first session. With no stored key the flag is true, so Finished is
    // raised, the general loads start and 0 is stored. A second call in the same run then goes on
    // to the network.
    if (isFirstSession) {
        Log("App open ad finish callback triggered on first session earlier for faster level "
            "loading");
        Raise(AdType::AppOpen, AdEvent::Finished);
        if (completeCallback) completeCallback();
        SetFirstSession(false);
        return;
    }
    // The network needs the id to discard the old ad, so this comes before the reset.
    if (appOpenAd) Network().Discard(*appOpenAd);
    appOpenAd.reset();
    Log("Loading app open ad...");
    // The success and the failure handler both need the completion callback, so they share one
    // copy of it.
    auto complete = std::make_shared<std::function<void()>>(std::move(completeCallback));
    Network().Load(AdFormat::AppOpen, appOpenPlacementID,
                   Guarded([this, complete](engine::sdk::AdId id) {
                       // Runs before the ad is shown, so the other loads are already under way
                       // while it is on screen. The inner function may be empty, as it is for
                       // calls from LoadAd, hence the check.
                       if (*complete) (*complete)();
                       appOpenAd = id;
                       appOpenAdExpirationTime = engine::UtcClock::Now() + APPOPEN_TIMEOUT;
                       Log("App open ad loaded");
                       Raise(AdType::AppOpen, AdEvent::Loaded);
                       // A loaded ad is shown straight away. ShowAppOpenAd makes its own checks
                       // and leaves the ad unshown if one was already closed in this run.
                       ShowAppOpenAd();
                   }),
                   Guarded([this, complete](const std::string& message) {
                       if (*complete) (*complete)();
                       const std::string text = MessageOr(message);
                       Log("Failed to load app open ad: " + text, AdLogType::Error);
                       Raise(AdType::AppOpen, AdEvent::FailedToLoad, appOpenPlacementID,
                             AdError(text, ProviderName, appOpenPlacementID));
                       // No show follows a failed load, so the app-open phase has to be declared
                       // finished here.
                       Raise(AdType::AppOpen, AdEvent::Finished);
                   }));
}

void AdmobAdProvider::LoadBannerAd() {
    if (!_isBannerEnabled || !shouldLoadNewBannerAd) return;
    // An earlier banner is destroyed before the next is requested, so two do not exist side by
    // side.
    if (bannerAd) Network().DestroyBanner();
    bannerAd = false;
    Log("Loading banner ad...");
    shouldLoadNewBannerAd = false;
    // An anchored adaptive banner across the screen's width, at the bottom.
    Network().LoadBanner(bannerPlacementID, Guarded([this] {
                             // ShowAd, HideBanners and DisableBanners act only while this is true,
                             // so it is set before Loaded is raised.
                             bannerAd = true;
                             Network().ShowBanner();
                             Log("Banner ad loaded");
                             BannerWhiteSpaceHandler::SetWhiteSpaceActive(true);
                             Raise(AdType::Banner, AdEvent::Loaded, bannerPlacementID);
                         }),
                         Guarded([this](const std::string& message) {
                             const std::string text = MessageOr(message);
                             Log("Failed to load banner ad: " + text, AdLogType::Error);
                             BannerWhiteSpaceHandler::SetWhiteSpaceActive(false);
                             Raise(AdType::Banner, AdEvent::FailedToLoad, bannerPlacementID,
                                   AdError(text, ProviderName, bannerPlacementID));
                         }));
}

void AdmobAdProvider::LoadInterstitialAd() {
    // The flag is false from the request until the load fails or the ad's show ends. A LoadAd call
    // while an ad is waiting therefore does nothing and keeps that ad.
    if (!_isInterstitialEnabled || !shouldLoadNewInterstitialAd) return;
    if (interstitialAd) Network().Discard(*interstitialAd);
    interstitialAd.reset();
    Log("Loading interstitial ad...");
    // Cleared before the network call, so that a failure reported during the call is not
    // overwritten.
    shouldLoadNewInterstitialAd = false;
    Network().Load(AdFormat::Interstitial, interstitialPlacementID,
                   Guarded([this](engine::sdk::AdId id) {
                       interstitialAd = id;
                       Log("Interstitial ad loaded");
                       Raise(AdType::Interstitial, AdEvent::Loaded, interstitialPlacementID);
                   }),
                   Guarded([this](const std::string& message) {
                       // Allows a retry. It precedes the event, so a listener that answers
                       // FailedToLoad with a new load is not turned away.
                       shouldLoadNewInterstitialAd = true;
                       const std::string text = MessageOr(message);
                       Log("Failed to load interstitial ad: " + text, AdLogType::Error);
                       Raise(AdType::Interstitial, AdEvent::FailedToLoad, interstitialPlacementID,
                             AdError(text, ProviderName, interstitialPlacementID));
                   }));
}

// Uses the same kind of gate as interstitials, but it opens when the show starts and not only when
// it ends. A blocked call leaves a log line.
void AdmobAdProvider::LoadRewardedVideoAd() {
    if (!_isRewardedVideoEnabled) return;
    if (!shouldLoadNewRewardedVideoAd) {
        Log("There is an ongoing load request for rewarded videos");
        return;
    }
    if (rewardedAd) Network().Discard(*rewardedAd);
    rewardedAd.reset();
    Log("Loading rewarded video ad...");
    shouldLoadNewRewardedVideoAd = false;
    Network().Load(AdFormat::Rewarded, rewardedVideoPlacementID,
                   Guarded([this](engine::sdk::AdId id) {
                       rewardedAd = id;
                       Log("Rewarded video ad loaded");
                       Raise(AdType::RewardedVideo, AdEvent::Loaded, rewardedVideoPlacementID);
                   }),
                   Guarded([this](const std::string& message) {
                       // Without this a single failed load would stop further requests until the
                       // next show attempt.
                       shouldLoadNewRewardedVideoAd = true;
                       const std::string text = MessageOr(message);
                       Log("Failed to load rewarded video ad.: " + text, AdLogType::Error);
                       Raise(AdType::RewardedVideo, AdEvent::FailedToLoad, rewardedVideoPlacementID,
                             AdError(text, ProviderName, rewardedVideoPlacementID));
                   }));
}

void AdmobAdProvider::ShowAd(AdType adType, const std::string& placementName,
                             SuccessCallback onSuccess, FailureCallback onFailure) {
    switch (adType) {
        case AdType::Banner:
            // Brings back a banner that was loaded and then hidden; with none loaded the call does
            // nothing.
            if (_isBannerEnabled && bannerAd) {
                Log("Showing banner ad...");
                Network().ShowBanner();
            }
            return;
        case AdType::Interstitial:
            if (!_isInterstitialEnabled) return;
            // The show must be open before ShowInterstitialAd runs, since that method can fail it
            // at once when no ad is held.
            BeginShow(adType, placementName, std::move(onSuccess), std::move(onFailure));
            ShowInterstitialAd(placementName);
            return;
        case AdType::RewardedVideo:
            if (!_isRewardedVideoEnabled) return;
            BeginShow(adType, placementName, std::move(onSuccess), std::move(onFailure));
            ShowRewardedVideoAd(placementName);
            return;
        case AdType::AppOpen:
            // App-open shows open and settle themselves and have no use for the callbacks or the
            // placement name.
            ShowAppOpenAd();
            return;
        default:
            return;
    }
}

void AdmobAdProvider::ShowInterstitialAd(const std::string& placementName) {
    // Serves both the not-ready case and the network's failure handler. The ad is dropped and
    // loading is allowed before the failure is reported, so code that reacts by loading again gets
    // a new request.
    auto failed = [this, placementName](const std::string& message) {
        shouldLoadNewInterstitialAd = true;
        interstitialAd.reset();
        const std::string text = MessageOr(message);
        ReportShowFailure(AdType::Interstitial, text, placementName,
                          "Failed to show interstitial ad: " + text);
    };
    if (!interstitialAd) {
        // Nothing loaded: the request ends here rather than waiting for a close that never comes.
        failed("Ad not ready");
        return;
    }
    Log("Showing interstitial ad...");
    AdShowHandlers handlers;
    handlers.onPaid = Guarded([this](const AdImpression& impression) {
        RaisePaid(AdType::Interstitial, interstitialPlacementID, impression);
    });
    handlers.onClosed = Guarded([this, placementName] {
        // An interstitial is used up by one show. Flag and id are reset before settling and before
        // Closed, so a LoadAd made in response to either starts a request.
        shouldLoadNewInterstitialAd = true;
        interstitialAd.reset();
        SettleSuccess();
        Log("Interstitial closed");
        Raise(AdType::Interstitial, AdEvent::Closed, placementName);
    });
    handlers.onFailed = Guarded(failed);
    Network().Show(*interstitialAd, placementName, std::move(handlers));
}

void AdmobAdProvider::ShowRewardedVideoAd(const std::string& placementName) {
    // Like the interstitial version, it prepares the next load before it reports the failure.
    auto failed = [this, placementName](const std::string& message) {
        shouldLoadNewRewardedVideoAd = true;
        // A reward noted before the show failed must not pay out for a later one.
        hasEarnedReward = false;
        rewardedAd.reset();
        const std::string text = MessageOr(message);
        ReportShowFailure(AdType::RewardedVideo, text, placementName,
                          "Failed to show rewarded video ad: " + text);
    };
    if (!rewardedAd) {
        failed("Ad not ready");
        return;
    }
    Log("Showing rewarded video ad...");
    // The ad counts as used once its show begins, so the request for the next one need not wait
    // for the close.
    shouldLoadNewRewardedVideoAd = true;
    AdShowHandlers handlers;
    handlers.onPaid = Guarded([this](const AdImpression& impression) {
        RaisePaid(AdType::RewardedVideo, rewardedVideoPlacementID, impression);
    });
    handlers.onReward = Guarded([this, placementName] {
        if (!showPending()) return;  // a notice for a show that has already been settled
        // Only noted here; OnRewardedClosed turns it into a success or a failure once the ad has
        // closed.
        hasEarnedReward = true;
        Raise(AdType::RewardedVideo, AdEvent::Rewarded, placementName);
    });
    handlers.onClosed = Guarded([this] {
        shouldLoadNewRewardedVideoAd = true;
        rewardedAd.reset();
        // The result depends on whether the reward callback has run, so it is left to
        // SettleAfterDrain and not decided on the spot.
        SettleAfterDrain([this] { OnRewardedClosed(); });
    });
    handlers.onFailed = Guarded(failed);
    Network().Show(*rewardedAd, placementName, std::move(handlers));
}

void AdmobAdProvider::OnRewardedClosed() {
    // Copied before settling, so the Closed event names this show even if settling leads to
    // another request.
    const std::string placement = lastRequestedRewardedVideoPlacementName;
    if (hasEarnedReward) {
        Log("Rewarded video closed with reward");
        SettleSuccess();
        Raise(AdType::RewardedVideo, AdEvent::Closed, placement);
    } else {
        Log("Rewarded video closed without reward");
        AdError error("Rewarded Video has been closed without reward", ProviderName, placement);
        // The settled show and the Closed event get the same error, so a listener can tell this
        // close from a rewarded one, which carries none.
        SettleFailure(error);
        Raise(AdType::RewardedVideo, AdEvent::Closed, placement, error);
    }
    // Cleared on both paths, so the next show starts without a reward.
    hasEarnedReward = false;
}

void AdmobAdProvider::ShowAppOpenAd() {
    // Stops a second show while one is on screen, and after one ad has been closed in this run. A
    // failed show leaves hasAppOpenAdShown false, so a later ad may still be tried.
    if (!_isAppOpenEnabled || !appOpenAd || isShowingAppOpenAd || hasAppOpenAdShown) return;
    // The loaded ad is kept, and clearing the flag lets the next call show it.
    if (isFirstSession) {
        SetFirstSession(false);
        Log("Not showing app opn ad on first session");
        return;
    }
    Log("Adding app open ad event listeners");
    AdShowHandlers handlers;
    handlers.onClosed = Guarded([this] {
        if (!isShowingAppOpenAd) return;  // a repeated close
        SetFirstSession(false);
        hasAppOpenAdShown = true;
        // The show state is cleared before the events go out, so listeners of Closed and Finished
        // no longer see an ad in progress.
        isShowingAppOpenAd = false;
        appOpenAd.reset();
        // The show was opened without callbacks, so it is ended without a result.
        SettleSilently();
        Log("app open ad closed");
        Raise(AdType::AppOpen, AdEvent::Closed);
        Raise(AdType::AppOpen, AdEvent::Finished);
    });
    handlers.onFailed = Guarded([this](const std::string& message) {
        SetFirstSession(false);
        hasAppOpenAdShown = false;
        isShowingAppOpenAd = false;
        appOpenAd.reset();
        SettleSilently();
        const std::string text = MessageOr(message);
        Log("Failed to show app open ad: " + text, AdLogType::Error);
        Raise(AdType::AppOpen, AdEvent::FailedToShow, {}, AdError(text, ProviderName, {}));
        // Finished follows a failed show as well as a close, so whoever waits for the app-open
        // phase is released either way.
        Raise(AdType::AppOpen, AdEvent::Finished);
    });
    handlers.onPaid = Guarded([this](const AdImpression& impression) {
        RaisePaid(AdType::AppOpen, appOpenPlacementID, impression);
    });
    // Set before the network call, because the close handler ignores a close that arrives while
    // this is false.
    isShowingAppOpenAd = true;
    // Nobody waits for this show's result, so both callbacks are null; SettleSilently in the
    // handlers is its counterpart.
    BeginShow(AdType::AppOpen, {}, nullptr, nullptr);
    Log("Showing app open ad...");
    Network().Show(*appOpenAd, "AppOpen", std::move(handlers));
}

void AdmobAdProvider::DisableBanners() {
    Log("Disabling banner ad ...");
    if (!_isInitialized || !_isBannerEnabled || !bannerAd) return;
    Network().HideBanner();
    Network().DestroyBanner();
    bannerAd = false;
    // Keeps LoadBannerAd from bringing a banner back, even while banners are still enabled.
    shouldLoadNewBannerAd = false;
    BannerWhiteSpaceHandler::SetWhiteSpaceActive(false);
    Log("Banner ad disabled");
}

// Unlike DisableBanners, the banner is kept and bannerAd stays true, so ShowAd can display it
// again without a new load.
void AdmobAdProvider::HideBanners() {
    Log("Hiding banner ad ...");
    if (!_isInitialized || !_isBannerEnabled || !bannerAd) return;
    Network().HideBanner();
    BannerWhiteSpaceHandler::SetWhiteSpaceActive(false);
    Log("Banner ad is hidden now");
}

}  // namespace Corvel::Monetization::Ads
