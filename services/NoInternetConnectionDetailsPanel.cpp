#include "services/NoInternetConnectionDetailsPanel.h"

#include "core/Palette.h"
#include "monetization/ads/Settings.h"
#include "services/InternetConnectionController.h"

namespace Corvel {

void NoInternetConnectionDetailsPanel::Awake() {
    if (engine::Button* button = continueButton.Get())
        button->onClick().AddListener([this] { OnContinueButtonClicked(); });
}

void NoInternetConnectionDetailsPanel::Initialise() {
    _internetConnectionSettings = &Settings::Instance().internetConnectionSettings;
    const InternetConnectionSettings& s = *_internetConnectionSettings;
    if (engine::TextLabel* title = titleText.Get();
        title && !s.internetConnectionPanelTitle.empty())
        title->SetText(s.internetConnectionPanelTitle);
    if (engine::TextLabel* text = descriptionText.Get();
        text && !s.internetConnectionPanelDescription.empty())
        text->SetText(s.internetConnectionPanelDescription);
}

void NoInternetConnectionDetailsPanel::Start() {
    _interactableButtonColor = InteractableButtonColor;
    _unInteractableButtonColor = UnInteractableButtonColor;
    UpdateContinueButton();
}

// Kept running while the canvas is hidden: only deactivating the panel stops it.
void NoInternetConnectionDetailsPanel::OnEnable() {
    InvokeRepeating([this] { UpdateContinueButton(); }, FirstCheckInterval, RepeatRateInterval);
}

void NoInternetConnectionDetailsPanel::UpdateContinueButton() {
    engine::Button* button = continueButton.Get();
    if (!button) return;
    // Before the first Start the colours are not set yet; the button keeps its own until then.
    if (started()) {
        // Sky blue, the safe palette's green, sits too near the greyed blue: the safe palette
        // lights the button orange instead.
        button->colors().normalColor =
            Palette::ColorBlind() ? Palette::SafeContinue : _interactableButtonColor;
        button->colors().disabledColor = _unInteractableButtonColor;
    }
    button->SetInteractable(InternetConnectionController::Instance()->IsInternetConnected());
}

void NoInternetConnectionDetailsPanel::OnContinueButtonClicked() {
    InternetConnectionController::Instance()->CheckInternetConnection();
}

}  // namespace Corvel
