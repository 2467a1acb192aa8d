/*
 * Keeps a list of animators without duplicates and evaluates them in order in the tween phase of a
 * frame. Add and Remove may be called from inside that pass, so a removal then leaves a null slot,
 * which is cleared when the pass ends.
 */
#include "platform/anim/AnimatorSystem.h"

#include <algorithm>

#include "platform/anim/Animator.h"

namespace engine {

void AnimatorSystem::Add(Animator& animator) {
    if (std::find(animators_.begin(), animators_.end(), &animator) == animators_.end())
        animators_.push_back(&animator);
}

void AnimatorSystem::Remove(Animator& animator) {
    auto it = std::find(animators_.begin(), animators_.end(), &animator);
    if (it == animators_.end()) return;
    // Events can disable animators mid-pass; keep indices stable until the pass ends.
    if (iterating_) {
        *it = nullptr;
    } else {
        animators_.erase(it);
    }
}

int AnimatorSystem::count() const {
    return static_cast<int>(std::count_if(animators_.begin(), animators_.end(),
                                          [](Animator* a) { return a != nullptr; }));
}

void AnimatorSystem::OnPhase(FramePhase phase, float dt) {
    if (phase != FramePhase::FrameTweens) return;
    iterating_ = true;
    // Animators enabled during the pass start next frame.
    const size_t n = animators_.size();
    // Uses indices rather than iterators, because an Add during the pass may reallocate the
    // vector.
    for (size_t i = 0; i < n; ++i)
        if (Animator* a = animators_[i]) a->Evaluate(dt);
    iterating_ = false;
    std::erase(animators_, nullptr);
}

}  // namespace engine
