/*
 * Decides whether an ad may be shown before handing the request to the SDK object, and turns level
 * progress into reports for several services. A show request passes its checks in a fixed order:
 * SDK object, no ad on screen, then availability, with the cooldown before availability for
 * interstitials. When no ad is available the caller is told of the failure and a load is started
 * for a later request. The SDK object is looked up on each call; what is kept between calls is the
 * last started level, in the player preferences, and the interstitial placement name, on the SDK
 * class.
 */
#include "monetization/CorvelSDK.h"

#include "monetization/ads/AdLogger.h"
#include "monetization/ads/CorvelSDKBehaviour.h"
#include "platform/core/Engine.h"
#include "platform/log/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/sdk/AnalyticsService.h"
#include "platform/sdk/AttributionService.h"
#include "platform/sdk/ServiceEventLog.h"
#include "platform/sdk/SocialSdk.h"
#include "services/InternetConnectionChecker.h"

namespace CorvelSDK {

using Corvel::CorvelSDKBehaviour;

namespace {

// Null when there is no SDK object, so callers test the result before using it.
CorvelSDKBehaviour* Sdk() {
    return CorvelSDKBehaviour::Instance.Get();
}

// Accepts an empty callback, which makes the refusal silent; the fight-start interstitial relies
// on that.
void Report(const std::function<void(const AdError&)>& failure, const char* message,
            const std::string& placement) {
    if (failure) failure(AdError(message, "", placement));
}

std::string_view AdEventKind(Tracking::AdEvent e) {
    switch (e) {
        case Tracking::AdEvent::Load:
            return "load";
        case Tracking::AdEvent::Open:
            return "open";
        case Tracking::AdEvent::Close:
            return "close";
        case Tracking::AdEvent::Click:
            return "click";
        case Tracking::AdEvent::Show:
            return "show";
    }
    // Reached only by a value outside the enum, as each enumerator returns above.
    return "";
}

// False without the SDK object, before the test group is known, when the group switches the
// type off, and when no provider has one loaded.
bool Available(Corvel::Monetization::Ads::AdType type,
               bool Corvel::CorvelTestGroupSettings::*enabled) {
    CorvelSDKBehaviour* sdk = Sdk();
    if (!sdk) return false;
    const auto* group = sdk->ActiveTestGroupSettings();
    auto* manager = sdk->adManager();
    // The caller picks the switch through a pointer to member, so one function serves both ad
    // types. The null tests must stay to the left of what they guard, since && stops at the first
    // false.
    return group && group->*enabled && manager && manager->IsAdAvailable(type);
}

}  // namespace

bool Monetization::IsInterstitialAvailable() {
    return Available(Corvel::Monetization::Ads::AdType::Interstitial,
                     &Corvel::CorvelTestGroupSettings::isInterstitialEnabled);
}

bool Monetization::IsRewardedVideoAvailable() {
    return Available(Corvel::Monetization::Ads::AdType::RewardedVideo,
                     &Corvel::CorvelTestGroupSettings::isRewardedVideoEnabled);
}

bool Monetization::IsInterstitialCooldownReady() {
    CorvelSDKBehaviour* sdk = Sdk();
    if (!sdk) return false;
    const auto* group = sdk->ActiveTestGroupSettings();
    if (!group) return false;
    // The comparison is strict: with the last show at 100 and a cooldown of 30, a time of 130 is
    // still refused and anything later passes.
    return engine::Time::unscaledTime() >
           sdk->lastInterstitialShowTime() + group->interstitialCooldown;
}

void Monetization::ShowInterstitial(const std::string& placementName, std::function<void()> success,
                                    std::function<void(const AdError&)> failure,
                                    bool ignoreInterval) {
    CorvelSDKBehaviour* sdk = Sdk();
    if (!sdk) return;
    if (sdk->IsShowingAd()) {
        Report(failure, "There is an ongoing ad", placementName);
        return;
    }
    // Set after the on-screen check, so a request refused there cannot rename the ad being shown.
    // The later refusals do leave the new name behind.
    CorvelSDKBehaviour::activeInterstitialVideoPlacementName = placementName;
    // ignoreInterval lifts the cooldown only; availability is still required.
    if (!ignoreInterval && !IsInterstitialCooldownReady()) {
        Report(failure, "Cooldown is not ready yet", placementName);
        return;
    }
    if (IsInterstitialAvailable()) {
        // The callbacks are moved only on this path, which returns, so failure is still intact for
        // the report below.
        sdk->ShowInterstitial(placementName, std::move(success), std::move(failure));
        return;
    }
    Report(failure, "Ad is not available", placementName);
    // This load serves a later request; the current one has already been answered with a failure
    // and is not retried.
    sdk->LoadInterstitialAd();
}

void Monetization::ShowRewardedVideo(const std::string& placementName,
                                     std::function<void()> success,
                                     std::function<void(const AdError&)> failure) {
    CorvelSDKBehaviour* sdk = Sdk();
    if (!sdk) return;
    if (sdk->IsShowingAd()) {
        Corvel::Monetization::Ads::AdLogger::Log("CorvelSDK", "There is an ad on the screen");
        return;
    }
    if (IsRewardedVideoAvailable()) {
        // Each grant is kept in the service event log beside the network's closes, so a run
        // shows whether every earned reward was paid, and only once.
        auto granted = [placementName, success = std::move(success)] {
            // The lambda holds its own copy of the placement name, because the caller's string may
            // be gone when the reward arrives.
            engine::sdk::ServiceEventLog::Record("game", "reward_granted",
                                                 {{"placement", placementName}});
            if (success) success();
        };
        sdk->ShowRewardedVideo(placementName, std::move(granted), std::move(failure));
        return;
    }
    // Runs the failure callback before this method returns, so callers need their own state in
    // place before they ask.
    Report(failure, "Ad is not available", placementName);
    sdk->LoadRewardedVideoAd();
}

void Monetization::ResetInterstitialTime() {
    if (CorvelSDKBehaviour* sdk = Sdk()) sdk->ResetInterstitialTime();
}

std::string_view Tracking::ProgressWord(ProgressEvent progressEvent) {
    switch (progressEvent) {
        case ProgressEvent::Start:
            return "Start";
        case ProgressEvent::Fail:
            return "Fail";
        case ProgressEvent::Complete:
            return "Complete";
    }
    return "";
}

int Tracking::LastLevelStartIndexReceived() {
    return engine::PlayerPrefs::GetInt(LastLevelStartIndexKey, 0);
}

// Stores and saves the level before any service is called, so LastLevelStartIndexReceived already
// gives the new number while the reports go out. param1 travels on as the event name.
void Tracking::TrackLevelStart(int level, const std::string& param1, const std::string&) {
    engine::PlayerPrefs::SetInt(LastLevelStartIndexKey, level);
    engine::PlayerPrefs::Save();
    TrackProgress(ProgressEvent::Start, level, param1);
    // Every fight start refills both ad types; each load is skipped when one is ready.
    if (CorvelSDKBehaviour* sdk = Sdk()) {
        sdk->LoadInterstitialAd();
        sdk->LoadRewardedVideoAd();
    }
}

// Gives each service the same moment in its own form. For level 7 completed with event name "A",
// attribution gets "finish" and "A" with level_name "Level_7", analytics gets "Level_7_Complete",
// and the social network gets nothing because 7 is neither below 6 nor a multiple of 10.
void Tracking::TrackProgress(ProgressEvent progressEvent, int level, const std::string& eventName) {
    const std::string levelName = "Level_" + std::to_string(level);
    const std::string progress(ProgressWord(progressEvent));

    // Attribution has its own words, so Complete becomes "finish" here while the other two
    // services get the text from ProgressWord.
    const char* kind = progressEvent == ProgressEvent::Start      ? "start"
                       : progressEvent == ProgressEvent::Complete ? "finish"
                                                                  : "fail";
    auto& attribution = engine::sdk::AttributionService::Current();
    // Without an event name the level name takes its place; with one, the level name moves into
    // the parameters so that it is not lost.
    if (eventName.empty())
        attribution.TrackLevelEvent(kind, levelName, {});
    else
        attribution.TrackLevelEvent(kind, eventName, {{"level_name", levelName}});

    auto& analytics = engine::sdk::AnalyticsService::Current();
    const std::string analyticsName = levelName + "_" + progress;
    // Nothing is queued: a report made before initialisation is logged as an error and not sent
    // later.
    if (analytics.IsInitialized())
        analytics.LogEvent(
            analyticsName,
            {{"eventName", eventName}, {"progressType", progress}, {"levelId", levelName}});
    else
        engine::Log::Error("[CorvelSDK] analytics is not initialised yet; dropped " +
                           analyticsName);

    auto& social = engine::sdk::SocialSdk::Current();
    // Levels 1 to 5 pass, then every tenth up to 100, which gives 15 levels and so at most 15
    // event names for each kind of progress.
    if (social.IsInitialized() && level >= 1 && level <= 100 && (level < 6 || level % 10 == 0))
        social.LogAppEvent(levelName + "_" + progress);

    // Comes last and depends on the test group, so a missing SDK object or unknown group skips
    // only this check and none of the reports above.
    if (const CorvelSDKBehaviour* sdk = Sdk())
        if (const auto* group = sdk->ActiveTestGroupSettings();
            group && group->shouldCheckInternetOnLevelEvents)
            InternetConnectionChecker::CheckInternetConnection();
}

void Tracking::TrackEvent(const std::string& eventName) {
    engine::sdk::AttributionService::Current().TrackEvent(eventName, {});
}

void Tracking::TrackInterstitial(AdEvent adEvent, const std::string& sdkName,
                                 const std::string& network, const std::string& placement) {
    // Interstitial and rewarded reports differ only in the ad unit name.
    engine::sdk::AttributionService::Current().TrackAdEvent(
        AdEventKind(adEvent), CorvelInterstitialAdUnitName, sdkName, network, placement);
}

void Tracking::TrackRewarded(AdEvent adEvent, const std::string& sdkName,
                             const std::string& network, const std::string& placement) {
    engine::sdk::AttributionService::Current().TrackAdEvent(
        AdEventKind(adEvent), CorvelRewardedAdUnitName, sdkName, network, placement);
}

}  // namespace CorvelSDK
