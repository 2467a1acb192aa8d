#include "platform/ui/CanvasGroup.h"

#include <algorithm>
#include <vector>

#include "platform/core/GameObject.h"

namespace engine {

void CanvasGroup::SetAlpha(float alpha) {
    alpha_ = std::clamp(alpha, 0.0f, 1.0f);
}

GroupState CanvasGroup::Apply(GroupState parent) const {
    const float a = std::clamp(alpha_, 0.0f, 1.0f);
    if (ignoreParentGroups_) return {a, interactable_, blocksRaycasts_};
    return {parent.alpha * a, parent.interactable && interactable_,
            parent.blocksRaycasts && blocksRaycasts_};
}

GroupState CanvasGroup::Resolve(const GameObject& go) {
    // Collected bottom-up, applied top-down; the walk stops at the first group that ignores
    // the ones above it.
    std::vector<const CanvasGroup*> chain;
    bool stop = false;
    for (const GameObject* p = &go; p && !stop; p = p->parent()) {
        for (const CanvasGroup* g : p->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            chain.push_back(g);
            if (g->ignoreParentGroups_) stop = true;
        }
    }
    GroupState state;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) state = (*it)->Apply(state);
    return state;
}

void CanvasGroup::VisitFields(FieldVisitor& v) {
    Field(v, "alpha", alpha_);
    Field(v, "interactable", interactable_);
    Field(v, "blocksRaycasts", blocksRaycasts_);
    Field(v, "ignoreParentGroups", ignoreParentGroups_);
}

}  // namespace engine
