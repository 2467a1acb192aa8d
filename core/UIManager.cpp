/*
 * Shows and hides the level's panels, some by activating their objects and some by fading canvas
 * groups. The wheel is a chain: the offer fades in and receives an action, that action fades in
 * the wheel, and the wheel then receives the caller's callback. Fades complete later, when a panel
 * or this object may be gone, so their handlers hold engine refs and test them first.
 */
#include "core/UIManager.h"

#include "core/GameManager.h"
#include "platform/log/Log.h"
#include "platform/ui/UiTweens.h"
#include "rewards/AvailablePanel.h"
#include "rewards/FortuneWheelUI.h"
#include "rewards/WinPanel.h"
#include "shop/StoreObjectController.h"

using engine::CanvasGroup;
using engine::UiTweens;

void UIManager::VisitFields(engine::FieldVisitor& v) {
    FIELD(v, _BodySelectPanel);
    FIELD(v, _WhellPanel);
    FIELD(v, CraftPanel);
    FIELD(v, winPanel);
    FIELD(v, luckyWheelAvailablePanel);
    FIELD(v, RestartButton);
    FIELD(v, _panelOpenningTime);
}

void UIManager::Awake() {
    Instance = this;
}

bool UIManager::HandleMessage(std::string_view message) {
    if (message == "Win_Next_Clicked") {
        Win_Next_Clicked();
        return true;
    }
    if (message == "Lose_Next_Clicked") {
        Lose_Next_Clicked();
        return true;
    }
    // Returning false tells the caller that the message was not handled here.
    return false;
}

void UIManager::Start() {
    if (winPanel) winPanel->gameObject().SetActive(false);
    if (_WhellPanel) {
        // The wheel is hidden through alpha and input while its object stays active;
        // OpenWheelPanel only fades it and never activates it.
        _WhellPanel->SetAlpha(0);
        _WhellPanel->SetInput(false);
    }
    if (RestartButton) RestartButton->SetActive(false);
}

void UIManager::OpenClosePanels(PanelType type, bool open, bool fast) {
    // Runs for every panel type, so opening or closing any panel hides body selection at once. An
    // opening fade therefore starts from alpha 0.
    if (CanvasGroup* panel = _BodySelectPanel.Get()) {
        panel->SetBlocksRaycasts(false);
        panel->SetInteractable(false);
        panel->SetAlpha(0);
    }
    if (type == PanelType::Crafting) {
        SetCraftPanelActive(open);
        return;
    }
    // Case, WinLose and NewBody stop here, with body selection hidden and nothing else changed.
    if (type != PanelType::BodySelect) return;
    CanvasGroup* panel = _BodySelectPanel.Get();
    if (!panel) return;
    // Raycasts are blocked from the start of an opening fade, so presses do not reach what lies
    // behind, while the panel itself turns interactable only when the fade ends.
    panel->SetBlocksRaycasts(open);
    engine::Ref<CanvasGroup> ref(panel);
    UiTweens::Fade(*panel, open ? 1.0f : 0.0f, fast ? 0.0f : _panelOpenningTime)
        .OnComplete([ref, open] {
            if (open && ref) ref->SetInteractable(true);
        });
}

void UIManager::SetBodySelectPanelActive(bool active) {
    if (_BodySelectPanel) _BodySelectPanel->gameObject().SetActive(active);
}

void UIManager::SetCraftPanelActive(bool active) {
    if (CraftPanel) CraftPanel->gameObject().SetActive(active);
}

void UIManager::SetRestartButtonActive(bool active) {
    if (RestartButton) RestartButton->SetActive(active);
}

// Returns null after logging when the scene has no result panel, so callers must test the result.
WinPanel* UIManager::Win() {
    WinPanel* panel = winPanel.Get();
    if (!panel) {
        engine::Log::Error("UIManager has no result panel in this scene");
        return nullptr;
    }
    panel->gameObject().SetActive(true);
    return panel;
}

void UIManager::OpenWheelAvailablePanel(std::function<void(bool)> callback) {
    AvailablePanel* offer = luckyWheelAvailablePanel.Get();
    CanvasGroup* group = offer ? offer->GetComponent<CanvasGroup>() : nullptr;
    if (!group) {
        engine::Log::Error("UIManager has no wheel offer panel with a canvas group in this scene");
        return;
    }
    group->SetInput(false);
    engine::Ref<UIManager> self(this);
    engine::Ref<AvailablePanel> offerRef(offer);
    engine::Ref<CanvasGroup> groupRef(group);
    // The callback is captured by value, because the fade completes after this function has
    // returned.
    UiTweens::Fade(*group, 1.0f, 0.5f).OnComplete([self, offerRef, groupRef, callback] {
        if (!self || !offerRef || !groupRef) return;
        // The action is set before input is turned on, so a press cannot come ahead of it.
        offerRef->_action = [self, callback] {
            if (self) self->OpenWheelPanel(callback);
        };
        groupRef->SetInput(true);
    });
}

void UIManager::OpenWheelPanel(std::function<void(bool)> callback) {
    CanvasGroup* panel = _WhellPanel.Get();
    if (!panel) {
        engine::Log::Error("UIManager has no wheel panel in this scene");
        return;
    }
    engine::Ref<UIManager> self(this);
    engine::Ref<CanvasGroup> ref(panel);
    UiTweens::Fade(*panel, 1.0f, 0.75f).OnComplete([self, ref, callback] {
        if (!self || !ref) return;
        // As with the offer, the callback is in place before the panel takes input.
        if (FortuneWheelUI* wheel = self->GetWheel()) wheel->_action = callback;
        ref->SetInput(true);
    });
}

void UIManager::AddFortuneResults() {
    FortuneWheelUI* wheel = GetWheel();
    if (!wheel) return;
    wheel->GetResults();
    wheel->Off();
    wheel->RewardTaken();
}

// Looks on the panel's own object, so the wheel component must sit beside the canvas group.
FortuneWheelUI* UIManager::GetWheel() const {
    return _WhellPanel ? _WhellPanel->GetComponent<FortuneWheelUI>() : nullptr;
}

void UIManager::Win_Next_Clicked() {
    if (GameManager* gm = GameManager::Instance.Get()) gm->LoadNewLevel();
}

// Retry makes the same call as next; which level follows is left to GameManager.
void UIManager::Lose_Next_Clicked() {
    if (GameManager* gm = GameManager::Instance.Get()) gm->LoadNewLevel();
}
