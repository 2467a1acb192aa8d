/*
 * Runs a caller's continuation around an interstitial and routes the outcome of a rewarded video
 * to whoever asked for it. The rewarded entry points first set the flags that say where a reward
 * belongs, then share one request path. The flags must be set before the request goes out, because
 * a refusal can call back before the request returns. Both outcome handlers act only while
 * _checkRewarded is set and clear it first, so a request is settled at most once.
 */
#include "monetization/ADSManager.h"

#include "core/Data.h"
#include "core/GameManager.h"
#include "monetization/CorvelSDK.h"
#include "monetization/NoVideoNotice.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/time/Routine.h"
#include "rewards/FortuneWheelUI.h"

void ADSManager::Awake() {
    Instance = this;
    engine::Object::DontDestroyOnLoad(&gameObject());
}

void ADSManager::ShowInterstitialWithCallBacks(std::function<void()> onEnd) {
    if (!ShowADSonStartFight) {
        if (onEnd) onEnd();
        return;
    }
    interstitialCanCallback = false;
    // A watched wheel reward buys one ad-free fight start.
    if (Data::Level() < 3 || GameManager::BlockAds()) {
        // Levels 1 and 2 take this path too, so a block held there is cleared as well.
        GameManager::SetBlockAds(false);
        if (onEnd) onEnd();
        return;
    }
    if (!CorvelSDK::Monetization::IsInterstitialAvailable()) {
        if (onEnd) onEnd();
        return;
    }
    interstitialCanCallback = true;
    // No callbacks are passed: a refusal, such as a cooldown still running, goes unnoticed here
    // and the timed wait below carries the fight on.
    CorvelSDK::Monetization::ShowInterstitial("startFight", nullptr, nullptr, false);
    showIntersititialOnEndCallback = std::move(onEnd);
    // The fight goes on after the same wait whether the ad showed or not.
    StartCoroutine([](ADSManager* self) -> engine::Routine {
        // The manager comes in as a parameter, which is copied into the coroutine frame; a capture
        // would die with the temporary lambda.
        co_await engine::WaitForSeconds{InterstitialContinuationSeconds};
        if (!self->interstitialCanCallback) co_return;
        self->interstitialCanCallback = false;
        // The member is emptied before the call, so the continuation may store a new one.
        if (auto then = std::exchange(self->showIntersititialOnEndCallback, nullptr)) then();
    }(this));
}

void ADSManager::ShowInterstitialAndLoadScene() {
    if (CorvelSDK::Monetization::IsInterstitialAvailable())
        CorvelSDK::Monetization::ShowInterstitial("levelEnd", nullptr, nullptr, false);
}

void ADSManager::ShowRewardedVideo() {
    _checkRewarded = true;
    _rewardedChark = true;
    // A top-up left pending by an earlier request must not take this video's reward.
    _dnaRewardWorking = false;
    AddEventsAndCallRewardedVideo("CharkReward");
}

void ADSManager::ShowRewardedVideoCraft() {
    _checkRewarded = true;
    _rewardedChark = false;
    _dnaRewardWorking = false;
    AddEventsAndCallRewardedVideo("SpecialReward");
}

void ADSManager::ShowRewardedVideo_GainDNA(std::function<void(bool)> onEnd) {
    _checkRewarded = true;
    OnGainDnaEnd = std::move(onEnd);
    // Both outcome handlers test this flag before _rewardedChark, which can therefore keep its old
    // value.
    _dnaRewardWorking = true;
    AddEventsAndCallRewardedVideo("GainDNAReward");
}

void ADSManager::AddEventsAndCallRewardedVideo(const std::string& type) {
    // If request 4 is answered after request 5 has begun, 4 no longer equals request_ and the late
    // answer is dropped.
    const uint64_t request = ++request_;
    engine::Ref<ADSManager> self(this);
    CorvelSDK::Monetization::ShowRewardedVideo(
        type,
        [self, request] {
            if (self && self->request_ == request) self->Iron_OnReward();
        },
        [self, request](const CorvelSDK::AdError& error) {
            if (self && self->request_ == request) self->OnRewardedFailed(error);
        });
}

void ADSManager::Iron_OnReward() {
    if (!_checkRewarded) return;
    _checkRewarded = false;
    if (_dnaRewardWorking) {
        // Cleared before onEnd runs, so a callback that asks for another top-up does not have its
        // new flag wiped.
        _dnaRewardWorking = false;
        if (auto onEnd = std::exchange(OnGainDnaEnd, nullptr)) onEnd(true);
        return;
    }
    GameManager* gm = GameManager::Instance.Get();
    if (!gm) return;
    if (_rewardedChark)
        gm->RewardedWatched();
    else
        gm->RewardedWatchedCraft();
}

void ADSManager::OnRewardedFailed(const CorvelSDK::AdError& error) {
    if (!_checkRewarded) return;
    _checkRewarded = false;
    engine::Log::Info("Failed to complete rewarded video!");
    // The player closed the video early: that needs no notice. Anything else means no video came.
    if (error.ErrorMessage().find("closed") == std::string::npos) NoVideoNotice::ShowNoVideo();
    if (_dnaRewardWorking) {
        _dnaRewardWorking = false;
        if (auto onEnd = std::exchange(OnGainDnaEnd, nullptr)) onEnd(false);
        return;
    }
    if (_rewardedChark)
        if (auto* wheel = engine::GameObject::FindObjectOfType<FortuneWheelUI>())
            wheel->EnableDisableButtons(true);
}
