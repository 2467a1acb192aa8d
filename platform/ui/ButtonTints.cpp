#include "platform/ui/ButtonTints.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"

namespace engine {

void ButtonTints::Add(Button& button) {
    if (std::find(buttons_.begin(), buttons_.end(), &button) == buttons_.end())
        buttons_.push_back(&button);
}

void ButtonTints::Remove(Button& button) {
    std::erase(buttons_, &button);
}

void ButtonTints::OnPhase(FramePhase, float) {
    const uint64_t version = CanvasGroup::InputVersion(), epoch = GameObject::HierarchyEpoch();
    if (version == version_ && epoch == epoch_) return;
    version_ = version;
    epoch_ = epoch;
    // By index: a tint may run code that enables or disables a button.
    for (size_t i = 0; i < buttons_.size(); ++i) buttons_[i]->RefreshTint();
}

}  // namespace engine
