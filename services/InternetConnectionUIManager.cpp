/*
 * Builds the blocking canvas from its template and keeps it in step with the known connection
 * state. Create hands back a live manager or instantiates the template; Awake then hides the
 * canvas, prepares its content if the active group has the check on, and subscribes to the
 * controller. From there each announced change arrives in UpdateUIState, and OnDestroy uses the
 * stored subscription id to drop the listener.
 */
#include "services/InternetConnectionUIManager.h"

#include <string>

#include "monetization/ads/CorvelSDKBehaviour.h"
#include "monetization/ads/Settings.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/log/Log.h"
#include "services/InternetConnectionController.h"

namespace Corvel {

InternetConnectionUIManager* InternetConnectionUIManager::Create() {
    if (auto* live = engine::GameObject::FindObjectOfType<InternetConnectionUIManager>(true))
        return live;
    engine::Engine& e = engine::Engine::Current();
    // The first root with the right name decides: if it carries no manager component, the result
    // is null and the search goes no further.
    for (engine::GameObject* root : e.templates().GetRootGameObjects()) {
        if (root->name != TemplateName) continue;
        engine::GameObject* go = e.Instantiate(*root);
        return go ? go->GetComponent<InternetConnectionUIManager>() : nullptr;
    }
    engine::Log::Error("[CorvelSDK] no \"" + std::string(TemplateName) +
                       "\" template: the no-connection panel is missing");
    return nullptr;
}

// Reads the canvas itself, not a stored flag, so a missing manager, an unassigned canvas and a
// hidden one all give false.
bool InternetConnectionUIManager::PanelShown() {
    auto* live = engine::GameObject::FindObjectOfType<InternetConnectionUIManager>(true);
    const engine::Canvas* canvas = live ? live->internetConnectionUICanvas.Get() : nullptr;
    return canvas && canvas->isActiveAndEnabled();
}

void InternetConnectionUIManager::Awake() {
    engine::Object::DontDestroyOnLoad(&gameObject());
    // Hidden until a check says otherwise, whatever the set-up below manages.
    if (engine::Canvas* canvas = internetConnectionUICanvas.Get()) canvas->SetEnabled(false);
    const CorvelSDKBehaviour* sdk = CorvelSDKBehaviour::Instance.Get();
    const CorvelTestGroupSettings* group = sdk ? sdk->ActiveTestGroupSettings() : nullptr;
    if (group && group->isInternetConnectionCheckEnabled) {
        const InternetConnectionSettings& s = Settings::Instance().internetConnectionSettings;
        if (s.isUsingCustomPrefab && !s.customInternetConnectionPanelPrefab)
            engine::Log::Error(
                "You Intend to use CustomPrefab but CustomInternetConnectionPanelPrefab is not "
                "assigned in the InternetConnectionSettings");
        else
            SetUpPanels(s.isUsingCustomPrefab ? s.customInternetConnectionPanelPrefab.Get()
                                              : nullptr);
    }
    // Done outside the group test, so the manager listens even when no panel was set up. The
    // listener captures this object, which is why OnDestroy has to remove it.
    subscription_ = InternetConnectionController::Instance()->OnInternetConnectionStatusChanged.Add(
        [this](bool connected) { UpdateUIState(connected); });
}

void InternetConnectionUIManager::OnDestroy() {
    // The event hands out ids from 1 upwards, so 0 means Awake never subscribed and there is
    // nothing to remove.
    if (subscription_ == 0) return;
    InternetConnectionController::Instance()->OnInternetConnectionStatusChanged.Remove(
        subscription_);
}

void InternetConnectionUIManager::SetUpPanels(engine::GameObject* customPrefab) {
    engine::Canvas* canvas = internetConnectionUICanvas.Get();
    if (!canvas) {
        engine::Log::Error("Canvas reference is not assigned, please assign the reference");
        return;
    }
    NoInternetConnectionDetailsPanel* panel = defaultDetailsPanel.Get();
    if (!customPrefab) {
        if (panel) {
            panel->Initialise();
            panel->gameObject().SetActive(true);
        }
    } else {
        // The default panel goes inactive so that it neither shows beside the custom one nor keeps
        // polling for its button.
        if (panel) panel->gameObject().SetActive(false);
        engine::GameObject* custom =
            engine::Engine::Current().Instantiate(*customPrefab, &transform());
        if (custom) {
            custom->SetActive(true);
            custom->transform().SetAsLastSibling();
        }
    }
    // Here it is the canvas object that moves last among its siblings; the custom panel was moved
    // last inside it above.
    transform().SetAsLastSibling();
    canvas->SetSortingOrder(CanvasSortingOrder);
    canvas->SetEnabled(false);
}

void InternetConnectionUIManager::UpdateUIState(bool isConnected) {
    engine::Canvas* canvas = internetConnectionUICanvas.Get();
    if (!canvas) return;
    if (!isConnected) {
        transform().SetAsLastSibling();
        canvas->SetSortingOrder(CanvasSortingOrder);
    } else {
        canvas->SetSortingOrder(0);
    }
    // Only the canvas component is switched. The objects under it stay active, so the default
    // panel's repeating button check carries on while hidden.
    canvas->SetEnabled(!isConnected);
}

}  // namespace Corvel
