#include "monetization/ADSManager.h"

#include "core/Data.h"
#include "core/GameManager.h"
#include "monetization/NoVideoNotice.h"
#include "platform/core/GameObject.h"

void ADSManager::Awake() {
    Instance = this;
    engine::Object::DontDestroyOnLoad(&gameObject());
}

// No ad network is connected in this build: requests end without an ad, and rewarded requests
// report that no reward was earned, so the game carries on as after a skipped video. The player
// who tapped for a video is told none came, or the button would look dead.
void ADSManager::ShowInterstitialAndLoadScene() {}
void ADSManager::ShowRewardedVideo() {
    NoVideoNotice::ShowNoVideo();
}
void ADSManager::ShowRewardedVideoCraft() {
    NoVideoNotice::ShowNoVideo();
}
void ADSManager::ShowRewardedVideo_GainDNA(std::function<void(bool)> onEnd) {
    NoVideoNotice::ShowNoVideo();
    if (onEnd) onEnd(false);
}
void ADSManager::AdsInit() {}

void ADSManager::ShowInterstitialWithCallBacks(std::function<void()> onEnd) {
    // A watched wheel reward buys one ad-free fight start.
    if (Data::Level() < 3 || GameManager::BlockAds()) GameManager::SetBlockAds(false);
    // No interstitial is ever available without a network, so the fight goes on at once.
    if (onEnd) onEnd();
}
