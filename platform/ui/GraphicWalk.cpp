#include "platform/ui/GraphicWalk.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"

namespace engine {
namespace {

struct WalkState {
    GroupState group;
    bool clipped = false;
    Rect clip;
};

// One pass over the object's components for its groups, mask and rect, and a second for its
// graphics: the walk runs over every UI object on each pointer move and each drawn frame.
// A child object with a disabled canvas is skipped with all below it.
void WalkObject(GameObject& go, Canvas& canvas, WalkState state, bool isRoot,
                const std::function<void(const GraphicVisit&)>& visit) {
    const Mask* mask = nullptr;
    RectTransform* rt = nullptr;
    bool hasGraphic = false;
    for (const auto& c : go.components()) {
        Component* comp = c.get();
        if (!comp->IsAlive()) continue;
        const void* key = comp->TypeKey();
        if (key == &RectTransform::kTypeKey) {
            if (!rt) rt = static_cast<RectTransform*>(comp);
        } else if (key == &CanvasGroup::kTypeKey) {
            const auto* g = static_cast<const CanvasGroup*>(comp);
            if (g->enabled()) state.group = g->Apply(state.group);
        } else if (key == &Canvas::kTypeKey) {
            if (!isRoot && !static_cast<const Canvas*>(comp)->enabled()) return;
        } else if (key == &Mask::kTypeKey) {
            const auto* m = static_cast<const Mask*>(comp);
            if (m->enabled()) mask = m;
        } else if (key != &Transform::kTypeKey && ComponentCast<Graphic>(comp)) {
            hasGraphic = true;
        }
    }

    if (rt && hasGraphic) {
        for (const auto& c : go.components()) {
            auto* g = ComponentCast<Graphic>(c.get());
            if (!g || !c->IsAlive() || !g->enabled()) continue;
            visit({g, rt, &canvas, state.group, state.clipped, state.clip,
                   mask && !mask->showMaskGraphic()});
        }
    }
    if (mask && rt) {
        const Rect r = rt->WorldRect();
        state.clip = state.clipped ? Rect::Intersect(state.clip, r) : r;
        state.clipped = true;
    }
    for (const auto& child : go.children()) {
        if (!child->IsAlive() || !child->activeSelf()) continue;
        WalkObject(*child, canvas, state, false, visit);
    }
}

}  // namespace

void WalkGraphics(const std::vector<Canvas*>& canvases,
                  const std::function<void(const GraphicVisit&)>& visit) {
    for (Canvas* canvas : canvases) {
        GameObject& root = canvas->gameObject();
        if (!root.activeInHierarchy()) continue;
        // Groups above the canvas object still apply to it, as they would to any element.
        WalkState state;
        if (const GameObject* p = root.parent()) state.group = CanvasGroup::Resolve(*p);
        WalkObject(root, *canvas, state, true, visit);
    }
}

}  // namespace engine
