/*
 * The "Initialize" message takes the same set-up path as a direct call, base class first.
 */
#include "shop/CaseUI.h"

void CaseUI::Initialize() {
    UIBehaviour::Initialize();
    StartCoroutine(Prepare());
}

bool CaseUI::HandleMessage(std::string_view message) {
    if (message != "Initialize") return false;
    Initialize();
    return true;
}

engine::Routine CaseUI::Prepare() {
    co_return;
}
