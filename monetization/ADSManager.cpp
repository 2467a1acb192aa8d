#include "monetization/ADSManager.h"

// No ad network is connected in this build: requests end without an ad, and rewarded requests
// report that no reward was earned, so the game carries on as after a skipped video.
void ADSManager::ShowInterstitialAndLoadScene() {}
void ADSManager::ShowRewardedVideo() {}
void ADSManager::ShowRewardedVideoCraft() {}
void ADSManager::ShowRewardedVideo_GainDNA(std::function<void(bool)> onEnd) {
    if (onEnd) onEnd(false);
}
void ADSManager::AdsInit() {}
