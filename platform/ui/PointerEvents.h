#pragma once
// What the event system hands to pointer handlers, and the handler interfaces. A behaviour
// receives an event by implementing the interface:
//
//   class StoreItemIcon : public Behaviour, public IPointerDownHandler {
//       void OnPointerDown(const PointerEventData& e) override;
//   };
//
// An event goes to the object under the pointer or, when that object has no handler for it,
// to its nearest ancestor that has one; every active and enabled handler on that object gets it.
#include "platform/math/Vector2.h"

namespace engine {

class GameObject;
class Graphic;

struct PointerEventData {
    // Screen pixels, origin bottom-left.
    Vector2 position;
    Vector2 delta;          // movement since the previous frame
    Vector2 pressPosition;  // where the current press began
    // The objects involved; valid during the call only.
    GameObject* pointerEnter = nullptr;     // the top-most object under the pointer
    GameObject* pointerPress = nullptr;     // the object that took the press
    GameObject* rawPointerPress = nullptr;  // the object hit by the press, handler or not
    GameObject* pointerDrag = nullptr;      // the object receiving drag events
    Graphic* hitGraphic = nullptr;          // the graphic the pointer is over now
    bool dragging = false;
    // Cleared once a drag takes the press over, so the release is no click.
    bool eligibleForClick = false;
};

class IPointerEnterHandler {
  public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEventData& e) = 0;
};
class IPointerExitHandler {
  public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& e) = 0;
};
class IPointerDownHandler {
  public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& e) = 0;
};
class IPointerUpHandler {
  public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& e) = 0;
};
// A click is a press and a release on the same handler, without a drag taking it over.
class IPointerClickHandler {
  public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& e) = 0;
};
class IBeginDragHandler {
  public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& e) = 0;
};
class IDragHandler {
  public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& e) = 0;
};
class IEndDragHandler {
  public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& e) = 0;
};
// Raised on the object under the pointer when a drag ends over it.
class IDropHandler {
  public:
    virtual ~IDropHandler() = default;
    virtual void OnDrop(const PointerEventData& e) = 0;
};

}  // namespace engine
