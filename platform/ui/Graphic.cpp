#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

void Graphic::VisitFields(FieldVisitor& v) {
    Field(v, "color", color_);
    Field(v, "raycastTarget", raycastTarget_);
    TouchRaycastTargets();  // a read or a copy may set it
    Field(v, "material", material_);
}

void Graphic::Awake() {
    RectTransform::Of(gameObject());
}

}  // namespace engine
