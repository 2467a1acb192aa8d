/*
 * Turns the state of one pointer into calls on handler components. Process runs once a frame in
 * the input phase and chooses among Press, Move and Release, each of which hit-tests the point and
 * updates the entered objects. A press lives in press_, drag_ and the flags until Release or Reset
 * clears them. Handlers run in the middle of these steps and may destroy objects or reset the
 * service, which is why targets are held as Refs. The same canvas order serves drawing and
 * hit-testing, so what is drawn last is hit first.
 */
#include "platform/ui/EventSystem.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/GraphicWalk.h"
#include "platform/ui/RectTransform.h"

namespace engine {
namespace {

// Handlers of interface I on `go` that may receive events now. Refs, because a handler may
// destroy or deactivate the others before their turn.
template <class I>
std::vector<Ref<Component>> HandlersOn(const GameObject& go) {
    std::vector<Ref<Component>> out;
    if (!go.IsAlive() || !go.activeInHierarchy()) return out;
    for (const auto& c : go.components()) {
        if (!c->IsAlive() || !dynamic_cast<I*>(c.get())) continue;
        // A component that is not a Behaviour has no enabled state to test, so it counts as long
        // as it is alive.
        if (Behaviour* b = c->AsBehaviour(); b && !b->isActiveAndEnabled()) continue;
        out.emplace_back(c.get());
    }
    return out;
}

// The object at or above `go` that handles I, or null.
template <class I>
GameObject* FindHandler(GameObject* go) {
    for (GameObject* p = go; p; p = p->parent())
        if (!HandlersOn<I>(*p).empty()) return p;
    return nullptr;
}

template <class I, class Call>
bool Execute(GameObject* go, Call&& call) {
    if (!go) return false;
    const auto handlers = HandlersOn<I>(*go);
    for (const Ref<Component>& h : handlers) {
        Component* c = h.Get();
        if (!c) continue;
        // Checked again here because a handler called earlier in this loop may have disabled this
        // one since the list was made.
        if (Behaviour* b = c->AsBehaviour(); b && !b->isActiveAndEnabled()) continue;
        call(*dynamic_cast<I*>(c));
    }
    return !handlers.empty();
}

// Delivers to the nearest object at or above `go` that handles I; returns that object.
template <class I, class Call>
GameObject* ExecuteHierarchy(GameObject* go, Call&& call) {
    GameObject* target = FindHandler<I>(go);
    Execute<I>(target, call);
    return target;
}

// Sort key of a canvas among those of equal sorting order: its scene (persistent first) and
// its sibling indices from the root down, so hierarchy order decides.
std::vector<int> HierarchyKey(const Canvas& canvas) {
    std::vector<int> key;
    for (const GameObject* p = &canvas.gameObject(); p; p = p->parent())
        key.push_back(p->transform().GetSiblingIndex());
    const GameObject& go = canvas.gameObject();
    const Scene* scene = go.scene();
    // Ahead of the sibling indices, so the scene decides first: {0, 5} in the persistent scene
    // sorts before {1, 0, 2} in another one.
    key.push_back(scene && scene == &Engine::Current().persistentScene() ? 0 : 1);
    std::reverse(key.begin(), key.end());
    return key;
}

}  // namespace

EventSystem& EventSystem::current() {
    return Engine::Current().Service<EventSystem>();
}

void EventSystem::AddCanvas(Canvas& canvas) {
    // A second entry for the same canvas would make it be walked, and so drawn and hit, twice.
    for (const auto& c : canvases_)
        if (c.Get() == &canvas) return;
    canvases_.emplace_back(&canvas);
}

void EventSystem::RemoveCanvas(Canvas& canvas) {
    // Entries whose canvas has been destroyed are dropped on the same pass.
    std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return !c || c.Get() == &canvas; });
}

std::vector<Canvas*> EventSystem::CanvasesInDrawOrder() const {
    struct Entry {
        Canvas* canvas;
        std::vector<int> key;
    };
    std::vector<Entry> entries;
    for (const auto& ref : canvases_) {
        Canvas* c = ref.Get();
        if (!c || !c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
        // The key is built once per canvas, so the sort's comparisons need not climb the hierarchy
        // again.
        entries.push_back({c, HierarchyKey(*c)});
    }
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.canvas->sortingOrder() != b.canvas->sortingOrder())
            return a.canvas->sortingOrder() < b.canvas->sortingOrder();
        return a.key < b.key;
    });
    std::vector<Canvas*> out;
    out.reserve(entries.size());
    for (const Entry& e : entries) out.push_back(e.canvas);
    return out;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screenPixels) const {
    std::vector<RaycastResult> hits;
    // The pointer never hits a world-space canvas, so its objects are not walked at all.
    std::vector<Canvas*> canvases = CanvasesInDrawOrder();
    std::erase_if(canvases, [](const Canvas* c) { return c->worldSpace(); });
    const Canvas* pointCanvas = nullptr;
    Vector2 p;
    WalkPointerTargets(canvases, screenPixels, [&](const GraphicVisit& v) {
        // Canvases can differ in scale, so the point is converted once for each run of graphics on
        // one canvas. At 2 pixels per unit, a touch at (400, 600) becomes (200, 300).
        if (v.canvas != pointCanvas) {
            pointCanvas = v.canvas;
            p = v.canvas->ScreenToCanvas(screenPixels);
        }
        if (v.clipped && !v.clip.Contains(p)) return;
        if (!v.rect->ContainsCanvasPoint(p)) return;
        hits.push_back({&v.graphic->gameObject(), v.graphic, v.canvas});
    });
    // The walk goes in draw order, lowest first, while callers take the front hit as the top-most.
    std::reverse(hits.begin(), hits.end());
    return hits;
}

bool EventSystem::IsPointerOverGameObject() const {
    return IsPointerOverGameObject(Engine::Current().input().pointer());
}

bool EventSystem::IsPointerOverGameObject(Vector2 screenPixels) const {
    return !RaycastAll(screenPixels).empty();
}

void EventSystem::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    if (!on) Reset();
}

void EventSystem::OnPhase(FramePhase phase, float dt) {
    (void)dt;
    if (phase == FramePhase::Input && enabled_) Process();
}

void EventSystem::OnSceneUnloading() {
    Reset();
}

// Forgets the press without telling any handler: no up, exit or end-drag is raised. Process then
// ignores a finger that is still held until the next pointerDown.
void EventSystem::Reset() {
    pressing_ = dragging_ = eligibleForClick_ = false;
    press_.Reset();
    rawPress_.Reset();
    drag_.Reset();
    hitGraphic_.Reset();
    hovered_.clear();
}

void EventSystem::Process() {
    const Input& in = Engine::Current().input();
    const Vector2 pos = in.pointer();
    delta_ = pos - lastPosition_;
    lastPosition_ = pos;
    const bool down = in.pointerDown(), up = in.pointerUp(), held = in.pointerHeld();
    // Down and up in one frame: held at the end means the release came first.
    bool pressedNow = false;
    // The finger lifted and landed again within one frame. The old press ends first, which clears
    // pressing_ and lets the next test start the new one.
    if (pressing_ && up && down && held) Release(pos);
    if (down && !pressing_) {
        Press(pos);
        pressedNow = true;
    }
    if (pressing_ && held && !up && !pressedNow) Move(pos);
    // Also reached in the frame of the press, so a tap that begins and ends within one frame gets
    // both its down and its up.
    if (pressing_ && !held) Release(pos);
}

GameObject* EventSystem::TopHit(Vector2 pos, Graphic** graphic) const {
    const auto hits = RaycastAll(pos);
    if (hits.empty()) {
        *graphic = nullptr;
        return nullptr;
    }
    *graphic = hits.front().graphic;
    return hits.front().gameObject;
}

// A snapshot of the state at the time of the call; changes made afterwards do not show in it.
// Objects destroyed since they were stored come out as null.
PointerEventData EventSystem::MakeData(Vector2 pos) const {
    PointerEventData e;
    e.position = pos;
    e.delta = delta_;
    e.pressPosition = pressPosition_;
    e.pointerEnter = hovered_.empty() ? nullptr : hovered_.front().Get();
    e.pointerPress = press_.Get();
    e.rawPointerPress = rawPress_.Get();
    e.pointerDrag = drag_.Get();
    e.hitGraphic = hitGraphic_.Get();
    e.dragging = dragging_;
    e.eligibleForClick = eligibleForClick_;
    return e;
}

// Compares the chain from `top` to the root with the previous one. Sliding from one button to
// another in the same panel exits the first and enters the second, while the panel hears nothing.
// A null `top` exits everything. hovered_ is replaced before any handler runs, so exit events
// already carry the new pointerEnter.
void EventSystem::UpdateHover(GameObject* top, Vector2 pos) {
    std::vector<GameObject*> chain;
    for (GameObject* p = top; p; p = p->parent()) chain.push_back(p);
    std::vector<Ref<GameObject>> old;
    old.swap(hovered_);
    hovered_.reserve(chain.size());
    for (GameObject* p : chain) hovered_.emplace_back(p);
    // Exits first (deepest first), then enters, each object told once.
    for (const Ref<GameObject>& o : old) {
        GameObject* go = o.Get();
        if (!go || std::find(chain.begin(), chain.end(), go) != chain.end()) continue;
        const PointerEventData e = MakeData(pos);
        Execute<IPointerExitHandler>(go, [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
    }
    // Iterates over a copy because a handler may switch the service off, and Reset clears
    // hovered_.
    const std::vector<Ref<GameObject>> entered = hovered_;
    for (const Ref<GameObject>& ref : entered) {
        GameObject* go = ref.Get();
        if (!go) continue;
        const bool was = std::any_of(old.begin(), old.end(),
                                     [&](const Ref<GameObject>& o) { return o.Get() == go; });
        if (was) continue;
        const PointerEventData e = MakeData(pos);
        Execute<IPointerEnterHandler>(go, [&](IPointerEnterHandler& h) { h.OnPointerEnter(e); });
    }
}

void EventSystem::Press(Vector2 pos) {
    Graphic* graphic;
    // Held as a Ref: the handlers below may destroy what was hit.
    const Ref<GameObject> top = TopHit(pos, &graphic);
    hitGraphic_ = graphic;
    pressPosition_ = pos;
    // The jump from where the last touch ended is not a movement of this one.
    delta_ = {};
    // Set even when nothing was hit, so a finger that lands on empty space can still slide onto
    // elements and enter them.
    pressing_ = true;
    dragging_ = false;
    eligibleForClick_ = true;
    rawPress_ = top;
    UpdateHover(top.Get(), pos);

    // Taken before press_ and drag_ are assigned for this press, so a down handler cannot rely on
    // pointerPress or pointerDrag.
    const PointerEventData e = MakeData(pos);
    const Ref<GameObject> pressed = ExecuteHierarchy<IPointerDownHandler>(
        top.Get(), [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
    // Without a down handler a click handler still takes the press, so a bare click works.
    press_ = pressed ? pressed : Ref<GameObject>(FindHandler<IPointerClickHandler>(top.Get()));
    drag_ = FindHandler<IDragHandler>(top.Get());
}

void EventSystem::Move(Vector2 pos) {
    Graphic* graphic;
    GameObject* top = TopHit(pos, &graphic);
    hitGraphic_ = graphic;
    UpdateHover(top, pos);

    GameObject* drag = drag_.Get();
    // Measured in screen pixels from the press point, not from the last frame. With the default
    // threshold of 10, a move from (100, 100) to (106, 108) is exactly 10 and starts the drag.
    if (drag && !dragging_ && Vector2::Distance(pos, pressPosition_) >= dragThreshold_) {
        dragging_ = true;
        const PointerEventData e = MakeData(pos);
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(e); });
        // When one object holds both the press and the drag, it keeps the press and can still be
        // clicked on release.
        if (press_.Get() != drag_.Get()) {
            // The drag takes the press over: its owner sees the release now, and no click.
            const PointerEventData up = MakeData(pos);
            Execute<IPointerUpHandler>(press_.Get(),
                                       [&](IPointerUpHandler& h) { h.OnPointerUp(up); });
            eligibleForClick_ = false;
            press_.Reset();
        }
    }
    // Follows in the same frame as the begin event. The members are read again because the begin
    // handler may have destroyed the target or reset the service.
    if (dragging_ && drag_ && delta_ != Vector2{}) {
        const PointerEventData e = MakeData(pos);
        Execute<IDragHandler>(drag_.Get(), [&](IDragHandler& h) { h.OnDrag(e); });
    }
}

// Raises up, click, drop, end-drag and exit in that order.
void EventSystem::Release(Vector2 pos) {
    Graphic* graphic;
    const Ref<GameObject> top = TopHit(pos, &graphic);
    hitGraphic_ = graphic;

    const PointerEventData e = MakeData(pos);
    Execute<IPointerUpHandler>(press_.Get(), [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    GameObject* pressed = press_.Get();
    // The click goes by handler, not by graphic: pressing a button's label and releasing on its
    // icon both lead to the button, so it counts. Releasing elsewhere gives no click, nor does a
    // press another object's drag took over.
    if (pressed && eligibleForClick_ && FindHandler<IPointerClickHandler>(top.Get()) == pressed)
        Execute<IPointerClickHandler>(pressed,
                                      [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    if (dragging_) {
        ExecuteHierarchy<IDropHandler>(top.Get(), [&](IDropHandler& h) { h.OnDrop(e); });
        Execute<IEndDragHandler>(drag_.Get(), [&](IEndDragHandler& h) { h.OnEndDrag(e); });
    }
    pressing_ = dragging_ = eligibleForClick_ = false;
    press_.Reset();
    rawPress_.Reset();
    drag_.Reset();
    // Runs after the press is cleared, so exit handlers see no press or drag, but hitGraphic_ is
    // still set for them.
    UpdateHover(nullptr, pos);
    hitGraphic_.Reset();
}

}  // namespace engine
