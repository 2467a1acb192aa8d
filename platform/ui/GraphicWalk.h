#pragma once
// The one walk over the canvases that both the pointer and the drawing list use, so what is
// touched is exactly what is seen on top. Canvases in draw order; inside one, depth-first in
// sibling order, a parent before its children: later means drawn over earlier.
#include <functional>
#include <vector>

#include "platform/math/Vector2.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Rect.h"

namespace engine {

class Canvas;
class Graphic;
class RectTransform;

struct GraphicVisit {
    Graphic* graphic;
    RectTransform* rect;
    Canvas* canvas;
    GroupState group;  // the canvas groups on and above the graphic's object
    bool clipped;      // a mask above limits it to `clip`
    Rect clip;
    bool hiddenMask;  // the graphic of a mask that is not shown
};

// Which graphics a walk visits: all of them (drawing), or only those the pointer can hit, the
// raycast targets under groups that block (most of the shop's are neither).
enum class WalkFilter { All, PointerTargets };

// Visits every enabled graphic with a RectTransform on active objects of `canvases`.
void WalkGraphics(const std::vector<Canvas*>& canvases,
                  const std::function<void(const GraphicVisit&)>& visit,
                  WalkFilter filter = WalkFilter::All);

// The pointer targets of `canvases` that can hold the screen point: below a mask that leaves the
// point outside, nothing can, so such subtrees are skipped whole (the scroll lists of the shop
// hold most of its elements). Visits come in the same order as WalkGraphics's.
void WalkPointerTargets(const std::vector<Canvas*>& canvases, Vector2 screenPixels,
                        const std::function<void(const GraphicVisit&)>& visit);

}  // namespace engine
