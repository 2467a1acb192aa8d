#pragma once
// The publisher SDK's static facades: the only way the game reaches ads and analytics.
// Monetization refuses while an ad is on screen, applies the interstitial cooldown and hands the
// request to the ad manager; Tracking fans one report out to the attribution service, the
// analytics service and the social network, in that order. Without the SDK object, availability
// reads false and show requests return without calling back.
#include <functional>
#include <string>
#include <string_view>

#include "monetization/ads/AdError.h"

namespace CorvelSDK {

using AdError = Corvel::Monetization::Ads::AdError;

class Monetization {
  public:
    static bool IsInterstitialAvailable();
    static bool IsRewardedVideoAvailable();
    static bool IsInterstitialCooldownReady();
    static void ShowInterstitial(const std::string& placementName, std::function<void()> success,
                                 std::function<void(const AdError&)> failure,
                                 bool ignoreInterval = false);
    static void ShowRewardedVideo(const std::string& placementName, std::function<void()> success,
                                  std::function<void(const AdError&)> failure);
    static void ResetInterstitialTime();
};

class Tracking {
  public:
    enum class ProgressEvent { Start = 0, Fail = 1, Complete = 2 };
    enum class AdEvent { Load = 0, Open = 1, Close = 2, Click = 3, Show = 4 };

    static constexpr std::string_view CorvelBannerAdUnitName = "banner";
    static constexpr std::string_view CorvelInterstitialAdUnitName = "interstitial";
    static constexpr std::string_view CorvelRewardedAdUnitName = "rewarded";
    static constexpr std::string_view LastLevelStartIndexKey = "LastLevelStartIndexReceived";

    static void TrackLevelStart(int level, const std::string& param1, const std::string& param2);
    static void TrackProgress(ProgressEvent progressEvent, int level, const std::string& eventName);
    static void TrackInterstitial(AdEvent adEvent, const std::string& sdkName,
                                  const std::string& network, const std::string& placement);
    static void TrackRewarded(AdEvent adEvent, const std::string& sdkName,
                              const std::string& network, const std::string& placement);
    // A plain named event for the attribution service.
    static void TrackEvent(const std::string& eventName);
    // The level number of the last level-start report, 0 before the first.
    static int LastLevelStartIndexReceived();

    // "Start", "Fail", "Complete"; "" for anything else.
    static std::string_view ProgressWord(ProgressEvent progressEvent);
};

}  // namespace CorvelSDK
