/*
 * Runs the wheel panel from spin to reward offer. Create readies the buttons and allows one Spin;
 * when the wheel stops, Stopped stores the piece and shows the choices. Declining fades the panel
 * out and then calls `_action(false)`, while a watched video is reported to GameManager. The prize
 * itself is assigned in GetResults, which needs the piece that Stopped stored.
 */
#include "rewards/FortuneWheelUI.h"

#include "core/GameManager.h"
#include "monetization/CorvelSDK.h"
#include "monetization/NoVideoNotice.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiTweens.h"
#include "rewards/PickerWheelEndStatue.h"

using engine::Tweens;
using engine::UiTweens;

namespace {
void Show(const engine::Ref<engine::Button>& b, bool on) {
    if (b) b->gameObject().SetActive(on);
}
}  // namespace

void FortuneWheelUI::Start() {
    Show(noThanksButton, false);
    Show(claimButton, false);
    Show(cantClaimButton, false);
    Show(spinButton, true);
}

void FortuneWheelUI::Create() {
    Start();
    spinned = false;
}

// Runs once until Create clears `spinned`. The advanced wheel index is saved before the wheel
// turns, so leaving during the spin still counts it.
void FortuneWheelUI::Spin() {
    if (spinned) return;
    Show(spinButton, false);
    const int m = engine::PlayerPrefs::GetInt("CurrentWheel_Index", 0);
    engine::PlayerPrefs::SetInt("CurrentWheel_Index", m + 1);
    engine::PlayerPrefs::Save();
    spunCounter = m + 1;
    spinned = true;
    if (!_pickerWheel) {
        engine::Log::Error("the wheel panel has no picker wheel");
        return;
    }
    engine::Ref<FortuneWheelUI> self(this);
    // Registered before the wheel starts, so the end of this spin is reported to Stopped.
    _pickerWheel->OnSpinEnd([self](WheelPiece& piece) {
        if (self) self->Stopped(piece);
    });
    _pickerWheel->Spin();
}

void FortuneWheelUI::Stopped(WheelPiece& piece) {
    // Spin stored the next index, so one is taken off to get the wheel just spun: a saved 2 makes
    // `spunCounter` 3 and activates 2 here.
    if (auto* statue = GetComponentInChildren<PickerWheelEndStatue>(true))
        statue->Activate(spunCounter - 1);
    if (grayBlock) {
        grayBlock->gameObject().SetActive(true);
        if (auto* group = grayBlock->GetComponent<engine::CanvasGroup>()) {
            group->SetAlpha(0);
            UiTweens::Fade(*group, 1, 0.25f);
        }
    }
    results = piece;
    if (noThanksButton) {
        Show(noThanksButton, true);
        Tweens::LocalMoveY(noThanksButton->transform(), -644, 1.0f).SetDelay(2.0f);
    }
    // One of the two offers appears, depending on whether a video is ready now; the claim button
    // alone gets the pulse.
    const bool available = CorvelSDK::Monetization::IsRewardedVideoAvailable();
    engine::Button* offer = available ? claimButton.Get() : cantClaimButton.Get();
    if (!offer) return;
    offer->gameObject().SetActive(true);
    Pop(*offer, available);
}

void FortuneWheelUI::Pop(engine::Button& button, bool pulse) {
    engine::Transform& t = button.transform();
    // Read before the scale is set to zero, since it is the size the pop must return to.
    const engine::Vector3 scale = t.localScale();
    t.SetLocalScale({0, 0, 0});
    auto pop = Tweens::Scale(t, scale, 0.5f);
    if (!pulse) return;
    engine::Ref<engine::Transform> ref(&t);
    // The pulse waits for the pop to finish, so two tweens do not write the scale together. It
    // then swings endlessly between the original scale and 1.15 times it.
    pop.OnComplete([ref, scale] {
        if (ref) Tweens::Scale(*ref, scale * 1.15f, 2.0f).SetLoops(-1, engine::LoopType::Yoyo);
    });
}

// The reward follows the success callback alone; a failure shows the notice and leaves the buttons
// as they were.
void FortuneWheelUI::RewadedButton() {
    engine::Ref<FortuneWheelUI> self(this);
    CorvelSDK::Monetization::ShowRewardedVideo(
        "Chark",
        [self] {
            if (self) self->ClaimButtonClicked();
        },
        [](const CorvelSDK::AdError&) {
            engine::Log::Info("Failed to complete rewarded video!");
            NoVideoNotice::ShowNoVideo();
        });
}

void FortuneWheelUI::ClaimButtonClicked() {
    EnableDisableButtons(false);
    if (GameManager* gm = GameManager::Instance.Get()) gm->RewardedWatched();
}

void FortuneWheelUI::GetResults() {
    GetResults(results);
    Off();
}

void FortuneWheelUI::GetResults(const WheelPiece& piece) {
    if (piece.dataHolder) piece.dataHolder->AssignReward();
}

// `then` runs even if the canvas group has gone by the end of the fade, so it must check its own
// objects, as NoThanksButtonClicked does. The group blocks input only after fading, which is why
// callers disable the buttons first.
void FortuneWheelUI::FadeOut(std::function<void()> then) {
    auto* group = GetComponent<engine::CanvasGroup>();
    if (!group) {
        if (then) then();
        return;
    }
    engine::Ref<engine::CanvasGroup> ref(group);
    UiTweens::Fade(*group, 0, 0.25f).OnComplete([ref, then] {
        if (ref) {
            ref->SetInteractable(false);
            ref->SetBlocksRaycasts(false);
        }
        if (then) then();
    });
}

void FortuneWheelUI::NoThanksButtonClicked() {
    EnableDisableButtons(false);
    engine::Ref<FortuneWheelUI> self(this);
    FadeOut([self] {
        if (self && self->_action) self->_action(false);
    });
}

void FortuneWheelUI::Off() {
    EnableDisableButtons(false);
    FadeOut(nullptr);
}

void FortuneWheelUI::EnableDisableButtons(bool open) {
    for (auto* b : {claimButton.Get(), noThanksButton.Get(), cantClaimButton.Get()})
        if (b) b->SetInteractable(open);
}

// These strings must match the bound method names exactly, including the spelling "RewadedButton".
// Returning false lets UIEvent::Invoke log the call as unhandled.
bool FortuneWheelUI::HandleMessage(std::string_view message) {
    if (message == "Spin")
        Spin();
    else if (message == "RewadedButton")
        RewadedButton();
    else if (message == "NoThanksButtonClicked")
        NoThanksButtonClicked();
    else
        return false;
    return true;
}
