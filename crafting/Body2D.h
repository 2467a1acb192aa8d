#pragma once
// The flat silhouette of the icon-placement path: its snap points and the icons placed on it.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"

class StoreItemIcon;

class Body2D : public engine::Behaviour {
    COMPONENT(Body2D)
  public:
    std::vector<engine::Ref<engine::Transform>> Points;
    std::vector<engine::Ref<StoreItemIcon>> ConnectedParts;

    // The nearest snap point, or null when even that is farther than 3.9.
    engine::Transform* GetBestPoint(engine::Vector3 position) const;

    void VisitFields(engine::FieldVisitor& v) override { FIELD(v, Points); }
};
