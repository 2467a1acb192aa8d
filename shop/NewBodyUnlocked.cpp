#include "shop/NewBodyUnlocked.h"

#include "core/Data.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UiTweens.h"

void NewBodyUnlocked::Start() {
    if (!canvasGroup) canvasGroup = GetComponent<engine::CanvasGroup>();
    if (!canvasGroup) canvasGroup = gameObject().AddComponent<engine::CanvasGroup>();
    canvasGroup->SetAlpha(0);
    if (engine::CanvasGroup* g = canvasGroup.Get()) g->SetInput(false);
    if (!Data::OpenNewBodyUnlocked()) return;
    // A restart at a boss win's wheel reopens the wheel over this level; the body that win
    // unlocked is announced at the next level, as it would have been without the restart.
    if (Data::BossWheelPending() >= 0) return;
    // Cleared first, so the announcement shows once even when it has no picture to show.
    Data::SetOpenNewBodyUnlocked(false);
    Create();
}

bool NewBodyUnlocked::HandleMessage(std::string_view message) {
    if (message == "Click")
        Click();
    else if (message == "Create")
        Create();
    else
        return false;
    return true;
}

void NewBodyUnlocked::Create() {
    const int max = Data::UsableBodyMaxIndex();
    if (max < 1 || static_cast<int>(Bodies.size()) < max || !canvasGroup) return;
    for (const auto& picture : Bodies)
        if (picture) picture->gameObject().SetActive(false);
    if (auto& newest = Bodies[static_cast<size_t>(max - 1)]) newest->gameObject().SetActive(true);
    engine::Ref<engine::CanvasGroup> group = canvasGroup;
    engine::UiTweens::Fade(*canvasGroup, 1, 0.65f).OnComplete([group] {
        if (engine::CanvasGroup* g = group.Get()) g->SetInput(true);
    });
}

void NewBodyUnlocked::Click() {
    if (!canvasGroup) return;
    engine::Ref<engine::CanvasGroup> group = canvasGroup;
    engine::UiTweens::Fade(*canvasGroup, 0, 0.35f).OnComplete([group] {
        if (engine::CanvasGroup* g = group.Get()) g->SetInput(false);
    });
}
