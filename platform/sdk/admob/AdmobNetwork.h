#pragma once
// The AdMob-like network stand-in: started once, one ad object per load (banner, interstitial,
// rewarded, app-open) identified by the id its load answers with, test devices, and events
// raised on the main thread as the real SDK can be told to.
#include <string>
#include <vector>

#include "platform/sdk/ads/AdNetworkStandIn.h"

namespace engine::sdk {

class AdmobNetwork : public AdNetworkStandIn {
  public:
    AdmobNetwork() : AdNetworkStandIn("admob") {}
    static AdmobNetwork& Current();

    void Initialize(const std::string& appId, std::function<void()> onComplete);
    void SetTestDeviceIds(const std::vector<std::string>& ids);
    const std::vector<std::string>& testDeviceIds() const { return testDevices_; }
    void SetRaiseAdEventsOnMainThread(bool onMain);

  private:
    std::vector<std::string> testDevices_;
};

}  // namespace engine::sdk
