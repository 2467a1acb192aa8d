/*
 * Declares the provider that serves AdMob ads through the AdProviderBase interface: callers name
 * an ad type, and private methods per type do the loading and showing. Interstitial, rewarded and
 * app-open ads are each held as an optional ad id, while the banner has a flag. Test mode has to
 * be set before the network starts, as the setter just stores its values.
 */
#pragma once
// Ads from the AdMob network: banners for the AdMob-only banner groups, interstitials and
// rewarded videos ahead of adjoe, and the only app-open ads. The very first run of an install
// shows no app-open ad; a loaded app-open ad is good for four hours.
#include <optional>
#include <string>

#include "monetization/ads/AdProviderBase.h"
#include "platform/sdk/admob/AdmobNetwork.h"

namespace Corvel::Monetization::Ads {

class AdmobAdProvider : public AdProviderBase {
    COMPONENT(AdmobAdProvider)
  public:
    static constexpr const char* FirstSessionKey = "CorvelFirstSession";
    static constexpr const char* UnknownFailureErrorMessage = "Failed with unknown reason";
    // Works out to 14400, the same unit as appOpenAdExpirationTime, so the two can be added or
    // compared without conversion.
    static constexpr double APPOPEN_TIMEOUT = 4 * 60 * 60;  // seconds

    AdmobAdProvider() : AdProviderBase("Admob") {}

    bool IsAdAvailable(AdType adType) const override;
    void LoadAd(AdType adType) override;
    void ShowAd(AdType adType, const std::string& placementName, SuccessCallback onSuccess,
                FailureCallback onFailure) override;
    void DisableBanners() override;
    void HideBanners() override;

    void SetFirstSession(bool firstSession);
    bool IsFirstSession() const { return isFirstSession; }
    // Test-device mode, set on the scene object before Init.
    void SetTestMode(bool testMode, std::string testDeviceID) {
        _testMode = testMode;
        _testDeviceID = std::move(testDeviceID);
    }
    bool IsShowingAppOpenAd() const { return isShowingAppOpenAd; }

    void Awake() override;
    void VisitFields(engine::FieldVisitor& v) override {
        // These two fields are the ones visited here; ad ids, load flags and placement ids are
        // runtime state and are not exposed to the visitor.
        FIELD(v, _testMode);
        FIELD(v, _testDeviceID);
    }

  protected:
    void StartNetwork(bool isAdQualitySDKEnabled) override;

  private:
    // Fetched anew on each call, so the provider neither owns the network nor keeps a reference to
    // it.
    engine::sdk::AdmobNetwork& Network() const { return engine::sdk::AdmobNetwork::Current(); }
    void LoadFirstSessionFlag();
    void LoadAppOpenAd(std::function<void()> completeCallback);
    void LoadGeneralAds();
    void LoadBannerAd();
    void LoadInterstitialAd();
    void LoadRewardedVideoAd();
    void ShowInterstitialAd(const std::string& placementName);
    void ShowRewardedVideoAd(const std::string& placementName);
    void ShowAppOpenAd();
    void OnRewardedClosed();
    void Raise(AdType adType, AdEvent adEvent, const std::string& placement = {},
               std::optional<AdError> error = std::nullopt);
    void RaisePaid(AdType adType, const std::string& placement,
                   const engine::sdk::AdImpression& impression);
    static std::string MessageOr(const std::string& message);

    bool bannerAd = false;
    std::optional<engine::sdk::AdId> interstitialAd;
    std::optional<engine::sdk::AdId> rewardedAd;
    std::optional<engine::sdk::AdId> appOpenAd;
    bool shouldLoadNewBannerAd = true;
    bool shouldLoadNewInterstitialAd = true;
    bool shouldLoadNewRewardedVideoAd = true;
    bool _testMode = false;
    std::string _testDeviceID;
    bool isShowingAppOpenAd = false;
    // A double because present-day UTC seconds are too large for a float, which would move in
    // steps of 128 seconds.
    double appOpenAdExpirationTime = 0;  // UTC seconds
    bool hasAppOpenAdShown = false;
    // Starts true, so IsFirstSession answers true until the flag is set otherwise.
    bool isFirstSession = true;
    bool firstSessionLoaded_ = false;
    std::string bannerPlacementID;
    std::string interstitialPlacementID;
    std::string rewardedVideoPlacementID;
    std::string appOpenPlacementID;
};

}  // namespace Corvel::Monetization::Ads
