#pragma once
// The game's one entry to advertising: the interstitials at a level's break points and the
// three rewarded offers (boss-wheel reward, special shop item, currency top-up), each routed
// back to whoever asked once the video paid out. It never talks to a network itself; every
// request goes through the publisher facade. Lives in the start-up scene and survives loads.
#include <functional>
#include <string>

#include "monetization/ads/AdError.h"
#include "platform/core/Behaviour.h"

class ADSManager : public engine::Behaviour {
    COMPONENT(ADSManager)
  public:
    static inline engine::Ref<ADSManager> Instance;

    bool ShowADSonStartFight = true;
    bool CheckRewarded() const { return _checkRewarded; }
    bool Currently_DNA_Reward_IsWorking() const { return _dnaRewardWorking; }
    std::function<void(bool)> OnGainDnaEnd;
    std::function<void()> showIntersititialOnEndCallback;
    bool interstitialCanCallback = false;
    bool _rewardedChark = false;

    // Seconds of game time the fight start waits behind its interstitial.
    static constexpr float InterstitialContinuationSeconds = 0.75f;

    void AdsInit() {}
    // The fight-start interstitial; `onEnd` runs exactly once, at once or 0.75 s later.
    void ShowInterstitialWithCallBacks(std::function<void()> onEnd);
    void ShowInterstitialAndLoadScene();
    void ShowRewardedVideo();
    void ShowRewardedVideoCraft();
    void ShowRewardedVideo_GainDNA(std::function<void(bool)> onEnd);
    void AddEventsAndCallRewardedVideo(const std::string& type);
    void Iron_OnReward();
    // A rewarded request that ended without a reward: the request is over, the top-up ends with
    // false and the wheel's buttons come back, so the next video pays for what it was asked for.
    void OnRewardedFailed(const Corvel::Monetization::Ads::AdError& error);

    void Awake() override;
    void VisitFields(engine::FieldVisitor& v) override { FIELD(v, ShowADSonStartFight); }

  private:
    bool _checkRewarded = false;
    bool _dnaRewardWorking = false;
    // Each request gets a number; a callback of an earlier request finds it changed.
    uint64_t request_ = 0;
};
