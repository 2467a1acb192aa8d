#pragma once
// The rectangle of a UI element, beside its Transform. The Transform stays the one source of
// position: the element's world position is its pivot's place on the canvas, in reference units,
// so moving, tweening and parenting work exactly as for any object. Anchors are not modelled;
// the anchored position is the local position.
#include "platform/core/Component.h"
#include "platform/math/Vector2.h"
#include "platform/ui/Rect.h"

namespace engine {

class RectTransform final : public Component {
    COMPONENT(RectTransform)
  public:
    // Width and height in the element's own units (multiplied by the world scale on the canvas).
    Vector2 size() const { return size_; }
    void SetSize(Vector2 size) { size_ = size; }
    void SetSizeWithCurrentAnchors(bool horizontal, float value);
    // Where the position sits inside the rect: (0, 0) bottom-left, (0.5, 0.5) the centre.
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 pivot) { pivot_ = pivot; }

    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 p);

    // The rect relative to the pivot, unscaled (its corner is -pivot * size).
    Rect rect() const;
    // The rect on the canvas: pivot at the world position, size times the world scale.
    // Rotation is ignored, so a tilted icon hit-tests by its upright rect.
    Rect WorldRect() const;
    bool ContainsCanvasPoint(Vector2 canvasPoint) const {
        return WorldRect().Contains(canvasPoint);
    }

    // The RectTransform of `go`, added when missing (a UI element always has one).
    static RectTransform& Of(GameObject& go);
    // Whether the screen point (pixels, origin bottom-left) falls inside the element's rect on
    // the canvas above it. False when the element is on no canvas.
    static bool RectangleContainsScreenPoint(const RectTransform& rt, Vector2 screenPixels);

    void VisitFields(FieldVisitor& v) override;

  private:
    Vector2 size_{100, 100};
    Vector2 pivot_{0.5f, 0.5f};
};

}  // namespace engine
