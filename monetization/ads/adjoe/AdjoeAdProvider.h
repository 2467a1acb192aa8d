#pragma once
// Ads from the adjoe network: banners unless the group wants AdMob-only banners, and the
// fallback for interstitials and rewarded videos behind AdMob. Works with adjoe placement ids,
// tells adjoe the attribution user id and hands it the attribution record once. A rewarded
// video pays only when the viewer earned the reward, and an ad that expires while it is being
// shown ends that show as a failure before it is reloaded.
#include <string>

#include "monetization/ads/AdProviderBase.h"
#include "platform/sdk/adjoe/AdjoeNetwork.h"

namespace Corvel::Monetization::Ads {

class AdjoeAdProvider : public AdProviderBase {
    COMPONENT(AdjoeAdProvider)
  public:
    static constexpr const char* UnknownFailureErrorMessage = "Failed with unknown reason";

    AdjoeAdProvider() : AdProviderBase("Adjoe") {}

    bool IsAdAvailable(AdType adType) const override;
    void LoadAd(AdType adType) override;
    void ShowAd(AdType adType, const std::string& placementName, SuccessCallback onSuccess,
                FailureCallback onFailure) override;
    void DisableBanners() override;
    void HideBanners() override;

  protected:
    void StartNetwork(bool isAdQualitySDKEnabled) override;
    void ApplyAttributionData(const UserAttributionData& data) override;

  private:
    engine::sdk::AdjoeNetwork& Network() const { return engine::sdk::AdjoeNetwork::Current(); }
    void OnNetworkStarted();
    void LoadBanner();
    void LoadInterstitial();
    void LoadRewardedVideo();
    void ShowInterstitial(const std::string& placementName);
    void ShowRewardedVideo(const std::string& placementName);
    void OnRewardedClosed();
    void Raise(AdType adType, AdEvent adEvent, const std::string& placement = {},
               std::optional<AdError> error = std::nullopt);
    static std::string MessageOf(const engine::sdk::AdjoeError& error);

    std::string bannerPlacementID;
    std::string interstitialPlacementID;
    std::string rewardedVideoPlacementID;
    bool shouldLoadNewRewardedVideoAd = true;
};

}  // namespace Corvel::Monetization::Ads
