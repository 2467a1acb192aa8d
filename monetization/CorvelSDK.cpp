#include "monetization/CorvelSDK.h"

#include "platform/log/Log.h"

namespace CorvelSDK {

bool Monetization::IsRewardedVideoAvailable() {
    return sdk_ && sdk_->IsRewardedVideoAvailable();
}

void Monetization::ShowRewardedVideo(const std::string& placementName,
                                     std::function<void()> success,
                                     std::function<void(const AdError&)> failure) {
    if (!sdk_) return;
    if (sdk_->IsShowingAd()) {
        engine::Log::Info("[CorvelSDK] There is an ad on the screen");
        return;
    }
    if (sdk_->IsRewardedVideoAvailable()) {
        sdk_->ShowRewardedVideo(placementName, std::move(success), std::move(failure));
        return;
    }
    if (failure) failure(AdError{"Ad is not available", "", placementName});
}

}  // namespace CorvelSDK
