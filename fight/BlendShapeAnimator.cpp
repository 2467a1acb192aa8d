/*
 * A tween moves one shared value, and Update copies it to the meshes.
 */
#include "fight/BlendShapeAnimator.h"

#include "platform/tween/Tweens.h"

void BlendShapeAnimator::Play() {
    // Two yoyo loops go up to 100 and back, so the default 0.5 makes a Play last 1 second.
    engine::Tweens::To(
        this, [this] { return value; }, [this](float v) { value = v; }, 100.0f, time)
        .SetLoops(2, engine::LoopType::Yoyo);
}

void BlendShapeAnimator::Update() {
    for (auto& mesh : SkinnedMeshRenderers)
        if (mesh) mesh->SetBlendShapeWeight(0, value);
}
