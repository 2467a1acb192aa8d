#include "platform/ui/GraphicWalk.h"

#include <cstdint>
#include <unordered_map>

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

// A canvas's tree as the walk needs it, kept until the hierarchy changes: only the objects
// whose components can matter (groups, masks, nested canvases, graphics with a rect), in the
// walk's order, each pointing at the nearest such object above it. The pointer walks the tree
// on every held frame; most UI objects are plain layout boxes. Whatever can change without
// touching the hierarchy (enabled flags, group fields, showing the mask graphic) is read on
// each walk. The pointer keeps a tree of its own without the graphics that are no raycast
// targets, good until one of those flags changes too.
struct FlatTree {
    enum class Kind : uint8_t { Group, NestedCanvas, Mask, Graphic };
    struct Part {
        Kind kind;
        Component* component;
        Graphic* graphic;  // for Kind::Graphic
    };
    struct Node {
        RectTransform* rect;  // the object's first one, or null
        int parent;           // index of the nearest kept object above, -1 for the canvas's
        int end;              // one past the last node of its subtree
        int firstPart, partCount;
    };
    std::vector<Node> nodes;
    std::vector<Part> parts;
    std::vector<WalkState> states;  // scratch for one walk, by node
};

// For the pointer (`targetsOnly`), graphics that are no raycast targets are left out, and with
// them the objects that hold nothing else.
void Flatten(GameObject& go, bool isRoot, int parent, bool targetsOnly, FlatTree& tree) {
    RectTransform* rt = nullptr;
    const int firstPart = static_cast<int>(tree.parts.size());
    for (const auto& c : go.components()) {
        Component* comp = c.get();
        if (!comp->IsAlive()) continue;
        const void* key = comp->TypeKey();
        if (key == &RectTransform::kTypeKey) {
            if (!rt) rt = static_cast<RectTransform*>(comp);
        } else if (key == &CanvasGroup::kTypeKey) {
            tree.parts.push_back({FlatTree::Kind::Group, comp, nullptr});
        } else if (key == &Canvas::kTypeKey) {
            if (!isRoot) tree.parts.push_back({FlatTree::Kind::NestedCanvas, comp, nullptr});
        } else if (key == &Mask::kTypeKey) {
            tree.parts.push_back({FlatTree::Kind::Mask, comp, nullptr});
        } else if (key != &Transform::kTypeKey) {
            if (Graphic* g = ComponentCast<Graphic>(comp);
                g && (!targetsOnly || g->raycastTarget()))
                tree.parts.push_back({FlatTree::Kind::Graphic, comp, g});
        }
    }
    const int partCount = static_cast<int>(tree.parts.size()) - firstPart;
    int self = parent;
    if (isRoot || partCount > 0) {
        self = static_cast<int>(tree.nodes.size());
        tree.nodes.push_back({rt, parent, 0, firstPart, partCount});
    }
    for (const auto& child : go.children()) {
        if (!child->IsAlive() || !child->activeSelf()) continue;
        Flatten(*child, false, self, targetsOnly, tree);
    }
    if (self != parent) tree.nodes[self].end = static_cast<int>(tree.nodes.size());
}

FlatTree& TreeOf(Canvas& canvas, WalkFilter filter) {
    static std::unordered_map<const Canvas*, FlatTree> trees, targetTrees;
    static uint64_t epoch = 0, targetsEpoch = 0;
    if (epoch != GameObject::HierarchyEpoch() || targetsEpoch != Graphic::RaycastTargetsEpoch()) {
        trees.clear();
        targetTrees.clear();
        epoch = GameObject::HierarchyEpoch();
        targetsEpoch = Graphic::RaycastTargetsEpoch();
    }
    const bool targetsOnly = filter == WalkFilter::PointerTargets;
    auto [it, added] = (targetsOnly ? targetTrees : trees).try_emplace(&canvas);
    if (added) Flatten(canvas.gameObject(), true, -1, targetsOnly, it->second);
    return it->second;
}

// The object's groups fold into the state from above; a disabled canvas inside the walked one
// takes the object out with all below it; its last enabled mask clips its children. With a
// canvas point, the children of a mask clipped away from it are not walked.
void WalkTree(FlatTree& tree, Canvas& canvas, const WalkState& top, WalkFilter filter,
              const Vector2* canvasPoint, const std::function<void(const GraphicVisit&)>& visit) {
    const bool pointer = filter == WalkFilter::PointerTargets;
    tree.states.resize(tree.nodes.size());
    for (int i = 0; i < static_cast<int>(tree.nodes.size());) {
        const FlatTree::Node& node = tree.nodes[i];
        WalkState state = node.parent < 0 ? top : tree.states[node.parent];
        const Mask* mask = nullptr;
        bool off = false;
        const FlatTree::Part* parts = tree.parts.data() + node.firstPart;
        for (int k = 0; k < node.partCount && !off; ++k) {
            const Component* comp = parts[k].component;
            if (!comp->IsAlive()) continue;
            switch (parts[k].kind) {
                case FlatTree::Kind::Group: {
                    const auto* g = static_cast<const CanvasGroup*>(comp);
                    if (g->enabled()) state.group = g->Apply(state.group);
                    break;
                }
                case FlatTree::Kind::NestedCanvas:
                    off = !static_cast<const Canvas*>(comp)->enabled();
                    break;
                case FlatTree::Kind::Mask: {
                    const auto* m = static_cast<const Mask*>(comp);
                    if (m->enabled()) mask = m;
                    break;
                }
                case FlatTree::Kind::Graphic:
                    break;
            }
        }
        if (off) {
            i = node.end;
            continue;
        }
        if (RectTransform* rt = node.rect) {
            for (int k = 0; k < node.partCount; ++k) {
                if (parts[k].kind != FlatTree::Kind::Graphic) continue;
                Graphic* g = parts[k].graphic;
                if (!parts[k].component->IsAlive() || !g->enabled()) continue;
                if (pointer && (!g->raycastTarget() || !state.group.blocksRaycasts)) continue;
                visit({g, rt, &canvas, state.group, state.clipped, state.clip,
                       mask && !mask->showMaskGraphic()});
            }
            if (mask) {
                const Rect r = rt->WorldRect();
                state.clip = state.clipped ? Rect::Intersect(state.clip, r) : r;
                state.clipped = true;
                if (canvasPoint && !state.clip.Contains(*canvasPoint)) {
                    i = node.end;
                    continue;
                }
            }
        }
        tree.states[i] = state;
        ++i;
    }
}

void Walk(const std::vector<Canvas*>& canvases, const Vector2* screenPixels,
          const std::function<void(const GraphicVisit&)>& visit, WalkFilter filter) {
    for (Canvas* canvas : canvases) {
        GameObject& root = canvas->gameObject();
        if (!root.activeInHierarchy()) continue;
        // Groups above the canvas object still apply to it, as they would to any element.
        WalkState state;
        if (const GameObject* p = root.parent()) state.group = CanvasGroup::Resolve(*p);
        Vector2 point;
        if (screenPixels) point = canvas->ScreenToCanvas(*screenPixels);
        WalkTree(TreeOf(*canvas, filter), *canvas, state, filter, screenPixels ? &point : nullptr,
                 visit);
    }
}

}  // namespace

void WalkGraphics(const std::vector<Canvas*>& canvases,
                  const std::function<void(const GraphicVisit&)>& visit, WalkFilter filter) {
    Walk(canvases, nullptr, visit, filter);
}

void WalkPointerTargets(const std::vector<Canvas*>& canvases, Vector2 screenPixels,
                        const std::function<void(const GraphicVisit&)>& visit) {
    Walk(canvases, &screenPixels, visit, WalkFilter::PointerTargets);
}

}  // namespace engine
