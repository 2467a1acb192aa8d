#pragma once
// Fades and switches the input of a whole subtree. Groups nest: the effective alpha is the
// product of the enabled groups from the element up to the first one that ignores its parents;
// one group with interactable false on that chain makes every button below non-interactable; one
// with blocksRaycasts false makes everything below transparent to the pointer, so a touch goes
// through to whatever lies underneath. An invisible group (alpha 0) still catches touches as
// long as it blocks, which is how a panel holds input off while it fades in.
#include <atomic>
#include <cstdint>
#include <vector>

#include "platform/core/Behaviour.h"

namespace engine {

struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

class CanvasGroup final : public Behaviour {
    COMPONENT(CanvasGroup)
  public:
    float alpha() const { return alpha_; }
    // Clamped to 0..1, so an overshooting ease cannot push it out of range.
    void SetAlpha(float alpha);
    bool interactable() const { return interactable_; }
    void SetInteractable(bool on) {
        interactable_ = on;
        InputChanged();
    }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }
    // Interactable and blocking together: how a panel takes or refuses input as it fades.
    void SetInput(bool on) {
        interactable_ = on;
        blocksRaycasts_ = on;
        InputChanged();
    }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool on) {
        ignoreParentGroups_ = on;
        InputChanged();
    }

    // Moves whenever a group may have changed what it does to the buttons below it (its
    // interactable or ignoreParentGroups, or it was switched on or off); with the hierarchy
    // epoch it tells ButtonTints when to look at the buttons again.
    static uint64_t InputVersion() { return inputVersion_.load(std::memory_order_relaxed); }

    // Folds this group into the state inherited from above (`parent`).
    GroupState Apply(GroupState parent) const;
    // The state of the groups on `go` and above it.
    static GroupState Resolve(const GameObject& go);

    // Resolve for one object read again and again: the groups on the way up are gathered again
    // only once the hierarchy changed; their current fields are folded on each call.
    class Chain {
      public:
        GroupState Resolve(const GameObject& go);

      private:
        struct Link {
            const CanvasGroup* group;
            int level;  // objects above the element
        };
        std::vector<Link> links_;
        uint64_t epoch_ = 0;
        uint64_t objectId_ = 0;
    };

    void VisitFields(FieldVisitor& v) override;
    void OnEnable() override { InputChanged(); }
    void OnDisable() override { InputChanged(); }

  private:
    // One for the process, whatever engine a group belongs to: a stray move only costs the
    // buttons one more look.
    static void InputChanged() { inputVersion_.fetch_add(1, std::memory_order_relaxed); }
    static inline std::atomic<uint64_t> inputVersion_{1};

    // This group's terms combined with `other`, whatever the order.
    GroupState Fold(GroupState other) const;

    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
