/*
 * Lets the player pick a body and move on to crafting. Initialize redraws the panel from stored
 * data, marking the current body and locking the entries not yet usable; a button press then
 * arrives as text through HandleCall, which turns it into a Clicked index that is marked and
 * stored. Next switches the phase and opens the crafting panel.
 */
#include "shop/BodySelectUI.h"

#include <charconv>
#include <string>

#include "core/Data.h"
#include "core/GameManager.h"
#include "core/UIManager.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"

void BodySelectUI::Awake() {
    HideMarkers();
}

void BodySelectUI::HideMarkers() {
    for (const auto& marker : usedItemImages)
        if (marker) marker->gameObject().SetActive(false);
}

void BodySelectUI::Initialize() {
    UIBehaviour::Initialize();
    Create();
}

// Repaints from scratch, so it can run again whenever the stored body or the unlocked count has
// changed.
void BodySelectUI::Create() {
    HideMarkers();
    const auto current = static_cast<size_t>(Data::CurrentBodyType());
    if (current < usedItemImages.size() && usedItemImages[current])
        usedItemImages[current]->gameObject().SetActive(true);
    const int max = Data::UsableBodyMaxIndex();
    for (size_t i = 0; i < items.size(); ++i) {
        engine::Button* button = items[i].Get();
        if (!button) continue;
        // The limit is exclusive: with a max of 3, entries 0 to 2 are open and entry 3 is the
        // first locked one.
        const bool open = static_cast<int>(i) < max;
        if (auto* picture = button->GetComponent<engine::Image>())
            picture->SetColor(open ? normalColor : lockedColor);
        button->SetInteractable(open);
    }
}

void BodySelectUI::Clicked(int index) {
    HideMarkers();
    const auto i = static_cast<size_t>(index);
    if (index >= 0 && i < usedItemImages.size() && usedItemImages[i])
        usedItemImages[i]->gameObject().SetActive(true);
    Data::SetCurrentBodyType(static_cast<BodyType>(index));
    engine::Log::Info(std::to_string(index));
}

void BodySelectUI::Next() {
    GameManager::CurrentPhase = Phases::Crafting;
    if (UIManager* ui = UIManager::Instance.Get())
        ui->OpenClosePanels(PanelType::Crafting, true, false);
}

bool BodySelectUI::HandleCall(std::string_view method, std::string_view argument) {
    if (method != "Clicked") return HandleMessage(method);
    int index = 0;
    const auto [end, ec] =
        std::from_chars(argument.data(), argument.data() + argument.size(), index);
    // The whole argument has to be a number: "2" passes, while "2x" stops early and an empty
    // argument fails to parse. The result is still true, because the method name was recognised.
    if (ec != std::errc() || end != argument.data() + argument.size()) {
        engine::Log::Warning("BodySelectUI: Clicked needs an entry index");
        return true;
    }
    Clicked(index);
    return true;
}

bool BodySelectUI::HandleMessage(std::string_view message) {
    if (message == "Next")
        Next();
    else if (message == "Initialize")
        Initialize();
    else
        return false;
    return true;
}
