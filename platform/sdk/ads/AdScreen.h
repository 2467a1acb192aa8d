#pragma once
// The full-screen ad a network stand-in has up, if any, for whatever draws it and takes a
// person's taps on it. Headless runs leave it to close itself when its time is up; the window
// switches to manual closing, so the ad waits for the person's tap on its close button, and a
// tap before the end forfeits a reward.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/EngineService.h"
#include "platform/sdk/ads/AdScript.h"

namespace engine::sdk {

struct OnScreenAd {
    std::string network;  // "admob", "ironsource", "adjoe"
    std::string placement;
    AdFormat format = AdFormat::Interstitial;
    double shownAt = 0;  // unscaled seconds
    double endsAt = 0;
    // The scripted viewer watches to the end and is paid (rewarded formats only).
    bool rewardOnCompletion = false;

    double SecondsLeft() const;
    bool Finished() const { return SecondsLeft() <= 0; }
    bool RewardEarned() const { return rewardOnCompletion && Finished(); }
};

class AdScreen : public EngineService {
  public:
    static AdScreen& Current();

    // The ad on screen, or null.
    const OnScreenAd* ad() const { return ad_ ? &*ad_ : nullptr; }
    // A person's tap on the close button.
    void Close();
    void SetManualClose(bool manual) { manualClose_ = manual; }
    bool manualClose() const { return manualClose_; }
    // Called whenever an ad leaves the screen, closed by a tap or by itself, whether or not its
    // network reports the close: on a phone the app resumes then, and a show whose close never
    // comes must not leave the game waiting for good. Returns an id for RemoveLeaveListener.
    int AddLeaveListener(std::function<void(const OnScreenAd&)> listener);
    void RemoveLeaveListener(int id);

    // Used by the network stand-ins.
    void Put(OnScreenAd ad, std::function<void(bool early)> onClose);
    void Clear();

  private:
    std::optional<OnScreenAd> ad_;
    std::function<void(bool early)> onClose_;
    bool manualClose_ = false;
    std::vector<std::pair<int, std::function<void(const OnScreenAd&)>>> leaveListeners_;
    int nextListener_ = 1;
};

}  // namespace engine::sdk
