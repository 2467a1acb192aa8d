/*
 * Looks up blend shapes by index or name and checks each index before touching the list.
 */
#include "platform/render/SkinnedMeshRenderer.h"

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"

namespace engine {

std::string_view SkinnedMeshRenderer::GetBlendShapeName(int index) const {
    // The view points into the shape's own name, so it holds only while that shape stays unchanged
    // in the list.
    return InRange(index) ? std::string_view(blendShapes[index].name) : std::string_view();
}

// With duplicate names the lowest index wins.
int SkinnedMeshRenderer::GetBlendShapeIndex(std::string_view shapeName) const {
    for (int i = 0; i < blendShapeCount(); ++i)
        if (blendShapes[i].name == shapeName) return i;
    return -1;
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (!InRange(index)) {
        Log::Error("SkinnedMeshRenderer on '" + name() + "': blend shape " + std::to_string(index) +
                   " out of range (" + std::to_string(blendShapeCount()) + " shapes)");
        return;
    }
    blendShapes[index].weight = weight;
}

// Unlike the setter, a bad index here reads as 0 without a log entry.
float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    return InRange(index) ? blendShapes[index].weight : 0.0f;
}

}  // namespace engine
