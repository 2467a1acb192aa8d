#include "platform/ui/CanvasGroup.h"

#include <algorithm>
#include <limits>

#include "platform/core/GameObject.h"

namespace engine {

void CanvasGroup::SetAlpha(float alpha) {
    alpha_ = std::clamp(alpha, 0.0f, 1.0f);
}

GroupState CanvasGroup::Fold(GroupState other) const {
    return {other.alpha * std::clamp(alpha_, 0.0f, 1.0f), other.interactable && interactable_,
            other.blocksRaycasts && blocksRaycasts_};
}

GroupState CanvasGroup::Apply(GroupState parent) const {
    return Fold(ignoreParentGroups_ ? GroupState{} : parent);
}

GroupState CanvasGroup::Resolve(const GameObject& go) {
    // Every term is a product or a conjunction, so the groups fold in from the element
    // upwards; the walk stops at the first group that ignores the ones above it. Called per
    // button per frame, hence no list.
    GroupState state;
    for (const GameObject* p = &go; p; p = p->parent()) {
        bool stop = false;
        for (const auto& c : p->components()) {
            const CanvasGroup* g = ComponentCast<CanvasGroup>(c.get());
            if (!g || !g->IsAlive() || !g->enabled()) continue;
            state = g->Fold(state);
            if (g->ignoreParentGroups_) stop = true;
        }
        if (stop) break;
    }
    return state;
}

GroupState CanvasGroup::Chain::Resolve(const GameObject& go) {
    const uint64_t epoch = GameObject::HierarchyEpoch();
    if (epoch != epoch_ || go.GetInstanceID() != objectId_) {
        links_.clear();
        int level = 0;
        for (const GameObject* p = &go; p; p = p->parent(), ++level)
            for (const auto& c : p->components())
                if (const CanvasGroup* g = ComponentCast<CanvasGroup>(c.get()))
                    links_.push_back({g, level});
        epoch_ = epoch;
        objectId_ = go.GetInstanceID();
    }
    // The same fold as Resolve, in the same order.
    GroupState state;
    int last = std::numeric_limits<int>::max();
    for (const Link& link : links_) {
        if (link.level > last) break;
        const CanvasGroup* g = link.group;
        if (!g->IsAlive() || !g->enabled()) continue;
        state = g->Fold(state);
        if (g->ignoreParentGroups_) last = link.level;
    }
    return state;
}

void CanvasGroup::VisitFields(FieldVisitor& v) {
    InputChanged();  // the visit may write them
    Field(v, "alpha", alpha_);
    Field(v, "interactable", interactable_);
    Field(v, "blocksRaycasts", blocksRaycasts_);
    Field(v, "ignoreParentGroups", ignoreParentGroups_);
}

}  // namespace engine
