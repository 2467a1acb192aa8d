#include "platform/ui/GraphicWalk.h"

#include "platform/core/GameObject.h"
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

bool HasDisabledCanvas(const GameObject& go) {
    for (const Canvas* c : go.GetComponents<Canvas>())
        if (!c->enabled()) return true;
    return false;
}

void WalkObject(GameObject& go, Canvas& canvas, WalkState state,
                const std::function<void(const GraphicVisit&)>& visit) {
    for (const CanvasGroup* g : go.GetComponents<CanvasGroup>())
        if (g->enabled()) state.group = g->Apply(state.group);

    const Mask* mask = nullptr;
    for (const Mask* m : go.GetComponents<Mask>())
        if (m->enabled()) mask = m;
    RectTransform* rt = go.GetComponent<RectTransform>();

    if (rt) {
        for (Graphic* g : go.GetComponents<Graphic>()) {
            if (!g->enabled()) continue;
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
        if (!child->IsAlive() || !child->activeSelf() || HasDisabledCanvas(*child)) continue;
        WalkObject(*child, canvas, state, visit);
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
        WalkObject(root, *canvas, state, visit);
    }
}

}  // namespace engine
