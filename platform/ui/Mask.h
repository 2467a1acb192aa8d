#pragma once
// Clips the elements below it to its rect, for drawing and for the pointer: a child outside the
// mask can be neither seen nor touched. With showMaskGraphic false the mask's own image is not
// drawn but still catches touches. Disabling the component lifts the clipping.
#include "platform/core/Behaviour.h"

namespace engine {

class Mask final : public Behaviour {
    COMPONENT(Mask)
  public:
    bool showMaskGraphic() const { return showMaskGraphic_; }
    void SetShowMaskGraphic(bool show) { showMaskGraphic_ = show; }

    void VisitFields(FieldVisitor& v) override { Field(v, "showMaskGraphic", showMaskGraphic_); }

  private:
    bool showMaskGraphic_ = true;
};

}  // namespace engine
