/*
 * Turns the shared ad engine into a network with one set of listeners and one current ad per
 * format, addressed without ids. Init starts the base class and, unless rewarded loading is
 * manual, loads the first rewarded video. Loads store the id in interstitial_ or rewarded_, a show
 * takes that id out again, and HandlersFor routes the show's answers to the listeners. In
 * automatic mode a closed or failed rewarded show starts the next load, which keeps the cycle
 * going.
 */
#include "platform/sdk/ironsource/IronSourceNetwork.h"

#include "platform/core/Engine.h"

namespace engine::sdk {

namespace {
std::string Flag(bool b) {
    return b ? "true" : "false";
}
}  // namespace

IronSourceNetwork& IronSourceNetwork::Current() {
    return Engine::Current().Service<IronSourceNetwork>();
}

void IronSourceNetwork::AddImpressionListener(std::function<void(const AdImpression&)> listener) {
    if (listener) impressionListeners_.push_back(std::move(listener));
}

// The main listener set hears first, then the added listeners in the order they were added.
void IronSourceNetwork::Impression(const AdImpression& impression) const {
    if (listeners_.onImpression) listeners_.onImpression(impression);
    for (const auto& listener : impressionListeners_) listener(impression);
}

void IronSourceNetwork::Init(const std::string& appKey) {
    StartInit(appKey, [this] {
        if (listeners_.onInitializationCompleted) listeners_.onInitializationCompleted();
        // Tested after the completion callback, so that callback can still switch to manual
        // loading and prevent this first load.
        if (!manualRewarded_) LoadRewardedVideo();
    });
}

void IronSourceNetwork::SetManualLoadRewardedVideo(bool manual) {
    manualRewarded_ = manual;
    Record("set_manual_load_rewarded_video", {{"value", Flag(manual)}});
}

void IronSourceNetwork::ShouldTrackNetworkState(bool track) {
    Record("should_track_network_state", {{"value", Flag(track)}});
}

void IronSourceNetwork::OnApplicationPause(bool paused) {
    paused_ = paused;
    Record("on_application_pause", {{"value", Flag(paused)}});
}

void IronSourceNetwork::StartAdQuality(const std::string& appKey) {
    Record("ad_quality_init", {{"app_key", appKey}});
}

void IronSourceNetwork::SetAdQualityConsent(bool consent) {
    Record("ad_quality_consent", {{"value", Flag(consent)}});
}

void IronSourceNetwork::LoadBannerAd(int width, int height) {
    LoadBanner(
        "DefaultBanner",
        [this, width, height] {
            (void)width;
            (void)height;
            // The banner shows itself once loaded. The base class marks it loaded before calling
            // this, which ShowBanner needs in order to take effect.
            ShowBanner();
            if (listeners_.onBannerLoaded) listeners_.onBannerLoaded();
        },
        [this](const std::string& message) {
            if (listeners_.onBannerLoadFailed) listeners_.onBannerLoadFailed(message);
        });
}

void IronSourceNetwork::DisplayBanner() {
    ShowBanner();
}

void IronSourceNetwork::HideBannerAd() {
    HideBanner();
}

void IronSourceNetwork::DestroyBannerAd() {
    DestroyBanner();
}

void IronSourceNetwork::LoadInterstitial() {
    if (interstitial_ && IsReady(*interstitial_)) {
        // Already holds one: answers ready again, as the network does.
        Deliver(false, 0, [this] {
            if (listeners_.onInterstitialReady) listeners_.onInterstitialReady();
        });
        return;
    }
    interstitial_ = Load(
        AdFormat::Interstitial, "DefaultInterstitial",
        [this](AdId) {
            if (listeners_.onInterstitialReady) listeners_.onInterstitialReady();
        },
        [this](const std::string& message) {
            // The base class has already dropped the failed ad, so the stored id is forgotten
            // before the listener runs and may ask for another.
            interstitial_.reset();
            if (listeners_.onInterstitialLoadFailed) listeners_.onInterstitialLoadFailed(message);
        });
}

bool IronSourceNetwork::IsInterstitialReady() const {
    return interstitial_ && IsReady(*interstitial_);
}

void IronSourceNetwork::ShowInterstitial(const std::string& placement) {
    // Ids start at 1, so 0 matches no ad and Show answers "Ad not ready" through the show-failed
    // listener. Clearing the id first means each load serves one show call.
    const AdId id = interstitial_.value_or(0);
    interstitial_.reset();
    Show(id, placement, HandlersFor(AdFormat::Interstitial));
}

void IronSourceNetwork::LoadRewardedVideo() {
    // A request made while one is loading or ready is only logged; unlike LoadInterstitial, it
    // does not announce availability again.
    if (rewardedLoading_ || (rewarded_ && IsReady(*rewarded_))) {
        Record("load_ignored", {{"format", "rewarded"}});
        return;
    }
    rewardedLoading_ = true;
    rewarded_ = Load(
        AdFormat::Rewarded, "DefaultRewardedVideo",
        [this](AdId) {
            rewardedLoading_ = false;
            if (listeners_.onRewardedAvailable) listeners_.onRewardedAvailable();
        },
        [this](const std::string&) {
            // Both fields are cleared before the listener is called, so it can request another
            // load at once. Nothing here retries by itself after a failed load.
            rewardedLoading_ = false;
            rewarded_.reset();
            if (listeners_.onRewardedUnavailable) listeners_.onRewardedUnavailable();
        });
}

bool IronSourceNetwork::IsRewardedVideoAvailable() const {
    return rewarded_ && IsReady(*rewarded_);
}

void IronSourceNetwork::ShowRewardedVideo(const std::string& placement) {
    const AdId id = rewarded_.value_or(0);
    rewarded_.reset();
    Show(id, placement, HandlersFor(AdFormat::Rewarded));
}

// Expiry has no handler here, so an expired ad arrives through onFailed with the message "Ad
// expired".
AdShowHandlers IronSourceNetwork::HandlersFor(AdFormat format) {
    AdShowHandlers h;
    h.onPaid = [this](const AdImpression& impression) { Impression(impression); };
    if (format == AdFormat::Interstitial) {
        h.onClosed = [this] {
            if (listeners_.onInterstitialClosed) listeners_.onInterstitialClosed();
        };
        h.onFailed = [this](const std::string& message) {
            if (listeners_.onInterstitialShowFailed) listeners_.onInterstitialShowFailed(message);
        };
        return h;
    }
    h.onReward = [this] {
        if (listeners_.onRewarded) listeners_.onRewarded();
    };
    h.onClosed = [this] {
        if (listeners_.onRewardedClosed) listeners_.onRewardedClosed();
        // ShowRewardedVideo has already given up the old id, so this load goes through. If the
        // close is reported twice, the second call finds a load in progress and is logged as
        // ignored. A NoClose show never gets here and starts no reload.
        if (!manualRewarded_) LoadRewardedVideo();
    };
    h.onFailed = [this](const std::string& message) {
        if (listeners_.onRewardedShowFailed) listeners_.onRewardedShowFailed(message);
        // A refused show reloads too, including one made with no ad loaded, so a failed attempt in
        // automatic mode still leads to a new request.
        if (!manualRewarded_) LoadRewardedVideo();
    };
    return h;
}

}  // namespace engine::sdk
