/*
 * Connects the button on the same object to a fade-out that ends by running `_action`, or runs it
 * at once when there is no canvas group.
 */
#include "rewards/AvailablePanel.h"

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiTweens.h"

void AvailablePanel::Awake() {
    if (auto* button = GetComponent<engine::Button>()) {
        engine::Ref<AvailablePanel> self(this);
        button->onClick().AddListener([self] {
            if (self) self->ButtonClicked();
        });
    }
}

void AvailablePanel::ButtonClicked() {
    auto* group = GetComponent<engine::CanvasGroup>();
    if (!group) {
        if (_action) _action();
        return;
    }
    // Input goes off before the fade, so another tap cannot start a second one.
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
    engine::Ref<AvailablePanel> self(this);
    engine::UiTweens::Fade(*group, 0.0f, 0.25f).OnComplete([self] {
        if (self && self->_action) self->_action();
    });
}
