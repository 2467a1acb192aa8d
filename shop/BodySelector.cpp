/*
 * Shows the object of the stored body type and keeps references to its transform and its Body for
 * others to read. Both enabling the component and a ChangeBody message lead to the switch.
 */
#include "shop/BodySelector.h"

#include "core/Data.h"
#include "core/GameManager.h"

void BodySelector::TakeSelected() {
    const auto i = static_cast<size_t>(SelectedType);
    // With no object at that index, the references from the last successful selection stay as they
    // were.
    if (SelectedType < 0 || i >= Bodies.size() || !Bodies[i]) return;
    _bodyParent = &Bodies[i]->transform();
    _body = Bodies[i]->GetComponentInChildren<Body>(true);
}

void BodySelector::OnEnable() {
    // Runs first because ChangeBody returns at once without a GameManager; the references then
    // come from the SelectedType set in content.
    TakeSelected();
    ChangeBody();
}

bool BodySelector::HandleMessage(std::string_view message) {
    if (message != "ChangeBody") return false;
    ChangeBody();
    return true;
}

void BodySelector::ChangeBody() {
    if (!GameManager::Instance) return;
    SelectedType = static_cast<int>(Data::CurrentBodyType());
    for (const auto& body : Bodies)
        if (body) body->SetActive(false);
    const auto i = static_cast<size_t>(SelectedType);
    if (SelectedType >= 0 && i < Bodies.size() && Bodies[i]) Bodies[i]->SetActive(true);
    TakeSelected();
}
