#pragma once
// Delivers the primary pointer to the UI. Every frame, in FramePhase::Input (before any Update),
// it hit-tests the pointer against the raycast-target graphics of the enabled canvases, top-most
// first, and raises enter / exit, down / up / click and begin-drag / drag / end-drag / drop on
// the handlers (PointerEvents.h). Canvas groups decide what can be hit: a group that does not
// block makes its subtree transparent to the pointer; a non-interactable group leaves hits alone
// and only switches off the buttons below it.
//
// The pointer follows the touch model of the phone: elements are entered when a press lands on
// them or a held finger slides onto them, and exited on release. A press moved further than
// dragThreshold pixels starts a drag on the nearest drag handler; when that handler is not the
// one that took the press (a scroll view under a button), the press is released and the
// eventual release is no click.
//
// The service comes into being with the first enabled Canvas; Engine::Service<EventSystem>()
// reaches it from anywhere.
#include <vector>

#include "platform/core/EngineService.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector2.h"
#include "platform/ui/PointerEvents.h"

namespace engine {

class Canvas;
class GameObject;
class Graphic;

struct RaycastResult {
    GameObject* gameObject;
    Graphic* graphic;
    Canvas* canvas;
};

class EventSystem final : public EngineService {
  public:
    static EventSystem& current();

    // ---- queries game code makes
    // Every graphic under the point that can be hit, top-most first.
    std::vector<RaycastResult> RaycastAll(Vector2 screenPixels) const;
    // Whether the pointer is over any UI element that catches it (world drags under UI are
    // ignored with this).
    bool IsPointerOverGameObject() const;
    bool IsPointerOverGameObject(Vector2 screenPixels) const;
    // The object holding the current press, if any.
    GameObject* pressedObject() const { return press_.Get(); }
    bool isDragging() const { return dragging_; }

    // ---- settings
    float dragThreshold() const { return dragThreshold_; }
    void SetDragThreshold(float pixels) { dragThreshold_ = pixels; }
    // Switched off, no events are delivered (a press in progress is abandoned without events).
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);

    // Root canvases that draw, lowest first.
    std::vector<Canvas*> CanvasesInDrawOrder() const;

    // ---- used by Canvas and the frame loop
    void AddCanvas(Canvas& canvas);
    void RemoveCanvas(Canvas& canvas);
    void OnPhase(FramePhase phase, float dt) override;
    unsigned Phases() const override { return PhaseBit(FramePhase::Input); }
    void OnSceneUnloading() override;

  private:
    void Process();
    void Press(Vector2 pos);
    void Move(Vector2 pos);
    void Release(Vector2 pos);
    void UpdateHover(GameObject* top, Vector2 pos);
    GameObject* TopHit(Vector2 pos, Graphic** graphic) const;
    PointerEventData MakeData(Vector2 pos) const;
    void Reset();

    std::vector<Ref<Canvas>> canvases_;
    float dragThreshold_ = 10;
    bool enabled_ = true;

    bool pressing_ = false;
    bool dragging_ = false;
    bool eligibleForClick_ = false;
    Vector2 pressPosition_;
    Vector2 lastPosition_;
    Vector2 delta_;
    Ref<GameObject> press_, rawPress_, drag_;
    Ref<Graphic> hitGraphic_;
    // Entered objects, deepest first.
    std::vector<Ref<GameObject>> hovered_;
};

}  // namespace engine
