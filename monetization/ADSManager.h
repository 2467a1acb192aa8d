#pragma once
// The game-side ad manager. Game code reaches it only through Instance and skips the call while
// no scene carries one; the ad flow itself comes with the publisher layer.
#include <functional>

#include "platform/core/Behaviour.h"

class ADSManager : public engine::Behaviour {
    COMPONENT(ADSManager)
  public:
    static inline engine::Ref<ADSManager> Instance;

    // The fight-start interstitial; `onEnd` runs exactly once, shown ad or not.
    void ShowInterstitialWithCallBacks(std::function<void()> onEnd);
    void ShowInterstitialAndLoadScene();
    void ShowRewardedVideo();
    void ShowRewardedVideoCraft();
    void ShowRewardedVideo_GainDNA(std::function<void(bool)> onEnd);
    void AdsInit();

    // Lives in the start-up scene and survives every later load.
    void Awake() override;
};
