/*
 * Toggles the pause on Escape and also resumes on the "Resume" message or when disabled. Open and
 * Resume work as a pair around open_ and the saved time scale.
 */
#include "core/PausePanel.h"

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasGroup.h"

bool PausePanel::HandleMessage(std::string_view message) {
    if (message != "Resume") return false;
    Resume();
    return true;
}

void PausePanel::Update() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape)) return;
    if (open_)
        Resume();
    else
        Open();
}

void PausePanel::Open() {
    // A second Open would save the paused scale of 0, and Resume could then never restart the
    // clock.
    if (open_) return;
    open_ = true;
    scaleBefore_ = engine::Time::timeScale();
    engine::Time::SetTimeScale(0);
    engine::Engine::Current().input().SetPointerCaptured(true);
    Show(true);
}

void PausePanel::Resume() {
    // OnDisable also calls this when nothing is paused; without the test it would overwrite the
    // running time scale.
    if (!open_) return;
    open_ = false;
    engine::Time::SetTimeScale(scaleBefore_);
    engine::Engine::Current().input().SetPointerCaptured(false);
    Show(false);
}

void PausePanel::OnDisable() {
    // A scene that goes away while paused must not leave the next one frozen.
    Resume();
}

void PausePanel::Show(bool shown) {
    if (auto* group = GetComponent<engine::CanvasGroup>()) {
        group->SetAlpha(shown ? 1.0f : 0.0f);
        group->SetInteractable(shown);
        group->SetBlocksRaycasts(shown);
    }
}
