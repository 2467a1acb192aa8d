/*
 * Keeps the bookkeeping of one show at a time for the network providers built on it. BeginShow
 * stores the callbacks and opens the show, one of the Settle methods ends it, and RaiseEvent tells
 * the subscriber. showPending_ lets only the first settlement count, while showSerial_ ties a
 * postponed one to the show that queued it. Init and SetAttributionData each pass on only their
 * first call.
 */
#include "monetization/ads/AdProviderBase.h"

#include "monetization/ads/AdLogger.h"
#include "platform/core/MainThreadQueue.h"

namespace Corvel::Monetization::Ads {

void AdProviderBase::SetAdTypeEnabled(AdType adType, bool enabled) {
    switch (adType) {
        case AdType::Banner:
            _isBannerEnabled = enabled;
            break;
        case AdType::Interstitial:
            _isInterstitialEnabled = enabled;
            break;
        case AdType::RewardedVideo:
            _isRewardedVideoEnabled = enabled;
            break;
        case AdType::AppOpen:
            _isAppOpenEnabled = enabled;
            break;
        default:
            break;
    }
}

bool AdProviderBase::IsTypeEnabled(AdType adType) const {
    switch (adType) {
        case AdType::Banner:
            return _isBannerEnabled;
        case AdType::Interstitial:
            return _isInterstitialEnabled;
        case AdType::RewardedVideo:
            return _isRewardedVideoEnabled;
        case AdType::AppOpen:
            return _isAppOpenEnabled;
        default:
            return false;
    }
}

void AdProviderBase::Init(bool isAdQualitySDKEnabled) {
    if (initializationRequested) {
        Log("There is an ongoing initialization request");
        return;
    }
    // Set before StartNetwork, so a call to Init made during the start is turned away as well.
    initializationRequested = true;
    StartNetwork(isAdQualitySDKEnabled);
}

void AdProviderBase::SetAttributionData(const UserAttributionData& data) {
    if (hasSetAttributionData) return;
    hasSetAttributionData = true;
    ApplyAttributionData(data);
}

void AdProviderBase::BeginShow(AdType adType, const std::string& placementName,
                               SuccessCallback onSuccess, FailureCallback onFailure) {
    if (adType == AdType::Interstitial) lastRequestedInterstitialPlacementName = placementName;
    if (adType == AdType::RewardedVideo) lastRequestedRewardedVideoPlacementName = placementName;
    onSuccessCallback = std::move(onSuccess);
    onFailureCallback = std::move(onFailure);
    hasEarnedReward = false;
    showPending_ = true;
    closeRaised_ = false;
    settleQueued_ = false;
    // The new number makes a settlement still queued for an earlier show recognise that it is out
    // of date.
    ++showSerial_;
}

void AdProviderBase::SettleSuccess() {
    if (!showPending_) return;
    showPending_ = false;
    // The callback is moved out and the state closed before it runs, because it may start the next
    // show; clearing afterwards would erase the callbacks BeginShow had just stored.
    auto success = std::exchange(onSuccessCallback, nullptr);
    onFailureCallback = nullptr;
    if (success) success();
}

void AdProviderBase::SettleFailure(const AdError& error) {
    if (!showPending_) return;
    showPending_ = false;
    auto failure = std::exchange(onFailureCallback, nullptr);
    onSuccessCallback = nullptr;
    if (failure) failure(error);
}

void AdProviderBase::SettleSilently() {
    showPending_ = false;
    onSuccessCallback = nullptr;
    onFailureCallback = nullptr;
}

void AdProviderBase::SettleAfterDrain(std::function<void()> settle) {
    if (!showPending_ || settleQueued_) return;
    settleQueued_ = true;
    // Posts made during a drain run in the next one, after everything of this one.
    engine::MainThreadQueue::PostToMain(
        Guarded([this, serial = showSerial_, settle = std::move(settle)] {
            // If show 4 queued this and show 5 has begun since, 4 != 5 and the work is dropped. It
            // is dropped too when the show was settled in the meantime, for instance by a failure.
            if (serial != showSerial_ || !showPending_) return;
            settleQueued_ = false;
            settle();
        }));
}

void AdProviderBase::ReportShowFailure(AdType adType, const std::string& message,
                                       const std::string& placementName, std::string_view logLine,
                                       AdLogType logType) {
    AdError error(message, ProviderName, placementName);
    Log(logLine, logType);
    // With a fallback the request is still open, so the callbacks are forgotten without a call and
    // the FailedToShow event below lets the manager carry on. Settling comes before the event, so
    // this provider's show is already closed when the subscriber reacts.
    if (_hasFallBackProvider) {
        SettleSilently();
    } else {
        SettleFailure(error);
    }
    AdEventInfo info(adType, AdEvent::FailedToShow);
    info.PlacementName = placementName;
    info.ProviderName = ProviderName;
    info.AdError = error;
    RaiseEvent(info);
}

void AdProviderBase::RaiseEvent(const AdEventInfo& info) {
    if (info.AdEvent == AdEvent::Closed) {
        // closeRaised_ starts out true and BeginShow resets it, so a close that arrives before the
        // first show is dropped just like a repeated one.
        if (closeRaised_) return;
        closeRaised_ = true;
    }
    if (OnAdEvent_) OnAdEvent_(info);
}

void AdProviderBase::Log(std::string_view message, AdLogType type) const {
    AdLogger::Log(ProviderName, message, type);
}

}  // namespace Corvel::Monetization::Ads
