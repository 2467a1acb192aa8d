#pragma once
// Ads from the ironSource mediation network: interstitials and rewarded videos when adjoe is off.
// The provider does not start the network itself; the attribution service does, and the
// provider waits for the network's start-up notice. The game's placement names go to the
// network unchanged.
#include <string>

#include "monetization/ads/AdProviderBase.h"
#include "platform/sdk/ironsource/IronSourceNetwork.h"

namespace Corvel::Monetization::Ads {

class IronsourceAdProvider : public AdProviderBase {
    COMPONENT(IronsourceAdProvider)
  public:
    IronsourceAdProvider() : AdProviderBase("IronSource") {}

    bool IsAdAvailable(AdType adType) const override;
    void LoadAd(AdType adType) override;
    void ShowAd(AdType adType, const std::string& placementName, SuccessCallback onSuccess,
                FailureCallback onFailure) override;
    void DisableBanners() override;
    void HideBanners() override;

    void OnApplicationPause(bool paused) override;

  protected:
    void StartNetwork(bool isAdQualitySDKEnabled) override;

  private:
    engine::sdk::IronSourceNetwork& Network() const {
        return engine::sdk::IronSourceNetwork::Current();
    }
    void AddListeners();
    void OnInitialized();
    void LoadBanner();
    void LoadInterstitial();
    void LoadRewardedVideo();
    void OnRewardedClosed();
    void Raise(AdType adType, AdEvent adEvent, const std::string& placement = {},
               std::optional<AdError> error = std::nullopt);

    bool shouldLoadNewRewardedVideoAd = true;
};

}  // namespace Corvel::Monetization::Ads
