#pragma once
// The adjoe-like network stand-in: ads keyed by adjoe placement ids, a user id and a
// user-acquisition record from the attribution service, impression notices, and the consent
// dialog the publisher layer opens at start-up. Its errors are values, never exceptions.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/sdk/ads/AdNetworkStandIn.h"

namespace engine::sdk {

struct AdjoeError {
    std::string message;  // "" when the network gives none
};

struct AdjoeUserAcquisition {
    std::optional<std::string> network;
    std::optional<std::string> channel;
    std::optional<std::string> subId;
    double installTime = 0;  // UTC seconds
};

struct AdjoeShowListener {
    std::function<void()> onClosed;
    std::function<void(double amount)> onReward;  // rewarded ads only
    std::function<void(const AdjoeError&)> onError;
    std::function<void()> onExpired;
};

class AdjoeNetwork : public AdNetworkStandIn {
  public:
    AdjoeNetwork() : AdNetworkStandIn("adjoe") {}
    static AdjoeNetwork& Current();

    // Starts the SDK; `onStarted` runs once it is up (late, or never, as configured). Later
    // calls only add their callback.
    void Init(const std::string& appId, std::function<void()> onStarted);
    bool starting() const { return starting_; }
    // The consent dialog, through the consent service; `onClosed` when the person closes it.
    void ShowConsentDialog(const std::string& appId, std::function<void()> onClosed);

    void SetUserId(const std::string& userId);
    const std::string& userId() const { return userId_; }
    void SetUserAcquisition(const AdjoeUserAcquisition& record);
    const std::optional<AdjoeUserAcquisition>& userAcquisition() const { return acquisition_; }
    void SubscribeImpressions(std::function<void(const AdImpression&)> listener);

    // A banner for the placement id at the bottom in the mobile-leaderboard size: loaded, then
    // shown (each answered), or an error.
    void LoadBannerAd(const std::string& placementId, std::function<void()> onLoaded,
                      std::function<void()> onShown,
                      std::function<void(const AdjoeError&)> onError);
    void ShowBannerAd(const std::string& placementId);
    void HideBannerAd(const std::string& placementId);

    void LoadInterstitial(const std::string& placementId, std::function<void()> onLoaded,
                          std::function<void(const AdjoeError&)> onError);
    bool IsInterstitialAvailable(const std::string& placementId) const;
    void ShowInterstitial(const std::string& placementId, const std::string& shownAs,
                          AdjoeShowListener listener);

    void LoadRewarded(const std::string& placementId, std::function<void()> onLoaded,
                      std::function<void(const AdjoeError&)> onError);
    bool IsRewardedAvailable(const std::string& placementId) const;
    void ShowRewarded(const std::string& placementId, const std::string& shownAs,
                      AdjoeShowListener listener);

    // App-open ads are not part of this network.
    AdjoeError AppOpenNotImplemented() const { return {"Not implemented"}; }

  private:
    void LoadKeyed(AdFormat format, const std::string& placementId, std::function<void()> onLoaded,
                   std::function<void(const AdjoeError&)> onError);
    bool Available(AdFormat format, const std::string& placementId) const;
    void ShowKeyed(AdFormat format, const std::string& placementId, const std::string& shownAs,
                   AdjoeShowListener listener);

    bool starting_ = false;
    std::vector<std::function<void()>> onStarted_;
    std::string userId_;
    std::optional<AdjoeUserAcquisition> acquisition_;
    std::vector<std::function<void(const AdImpression&)>> impressionListeners_;
    std::map<std::pair<AdFormat, std::string>, AdId> byPlacement_;
};

}  // namespace engine::sdk
