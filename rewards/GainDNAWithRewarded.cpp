/*
 * Offers a button that trades a rewarded video for RewardAmount of gold. Start registers the
 * component with BodyUIController; CheckForEnable brings the button in through Enable, a click or
 * an "Action" message reaches Action, and a rewarded ad leads to Gain. _enabled records whether
 * the button is meant to be visible and _rewardGain whether it has paid out, which ends its use
 * unless canUseMoreThanOne is set.
 */
#include "rewards/GainDNAWithRewarded.h"

#include "core/Data.h"
#include "monetization/ADSManager.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiTweens.h"
#include "shop/BodyUIController.h"

void GainDNAWithRewarded::Awake() {
    _canvasGroup = GetComponent<engine::CanvasGroup>();
    if (!_canvasGroup) _canvasGroup = gameObject().AddComponent<engine::CanvasGroup>();
    _canvasGroup->SetAlpha(0);
    if (engine::CanvasGroup* g = _canvasGroup.Get()) g->SetInput(false);
    if (auto* button = GetComponent<engine::Button>()) {
        // Cleared first, so one click runs Action once even if listeners were already attached.
        button->onClick().RemoveAllListeners();
        engine::Ref<GainDNAWithRewarded> self(this);
        button->onClick().AddListener([self] {
            if (self) self->Action();
        });
    }
}

void GainDNAWithRewarded::Start() {
    if (BodyUIController* hud = BodyUIController::Instance.Get()) hud->_gainDnaWithRewarded = this;
}

bool GainDNAWithRewarded::HandleMessage(std::string_view message) {
    if (message == "Action")
        Action();
    else if (message == "Disable")
        Disable();
    else
        return false;
    return true;
}

// The limit is inclusive: with the default 70, a target of 70 opens the button and 71 doesn't.
void GainDNAWithRewarded::CheckForEnable(float target) {
    if (Data::Level() > 1 && target <= targetOpenGold) Enable();
}

void GainDNAWithRewarded::Enable() {
    if (_enabled || (_rewardGain && !canUseMoreThanOne)) return;
    // Set before the fade, so a repeated call can't start a second one; input waits until the fade
    // is done.
    _enabled = true;
    if (!_canvasGroup) return;
    engine::Ref<engine::CanvasGroup> group = _canvasGroup;
    engine::UiTweens::Fade(*_canvasGroup, 1, 1).OnComplete([group] {
        if (engine::CanvasGroup* g = group.Get()) g->SetInput(true);
    });
}

void GainDNAWithRewarded::Disable() {
    if (!_enabled) return;
    _enabled = false;
    if (!_canvasGroup) return;
    if (engine::CanvasGroup* g = _canvasGroup.Get()) g->SetInput(false);
    engine::UiTweens::Fade(*_canvasGroup, 0, 1);
}

void GainDNAWithRewarded::Action() {
    if (!canUseMoreThanOne && _rewardGain) return;
    ADSManager* ads = ADSManager::Instance.Get();
    if (!ads) {
        engine::Log::Warning("GainDNAWithRewarded: no ad manager");
        return;
    }
    engine::Ref<GainDNAWithRewarded> self(this);
    ads->ShowRewardedVideo_GainDNA([self](bool rewarded) {
        if (self && rewarded) self->Gain();
    });
}

void GainDNAWithRewarded::Gain() {
    _rewardGain = true;
    BodyUIController* hud = BodyUIController::Instance.Get();
    if (hud) hud->ChangeGoldAmount(RewardAmount);
    if (!canUseMoreThanOne && _canvasGroup) {
        if (engine::CanvasGroup* g = _canvasGroup.Get()) g->SetInput(false);
        engine::UiTweens::Fade(*_canvasGroup, 0, 1);
        _enabled = false;
    }
    // Runs after ChangeGoldAmount, so the reward has been added when the counting begins.
    if (hud) hud->CountGoldStart();
}
