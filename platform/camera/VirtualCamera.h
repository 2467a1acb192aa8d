#pragma once
// A view the real camera can take: a pose and a lens. Enabling it (or activating its object)
// makes it a candidate; the CameraBrain picks the live one and moves the main camera to it.
//
// Each frame, after every LateUpdate, a virtual camera with a `follow` target places itself at
// the target's position plus `followOffset` (world axes). With a `lookAt` target it turns to face
// it; otherwise it keeps its own rotation. Without targets it stays where the scene put it.
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace engine {

class VirtualCamera final : public Behaviour {
    COMPONENT(VirtualCamera)
  public:
    // Breaks ties between cameras activated in the same frame; see CameraBrain.h.
    int priority = 10;
    Ref<Transform> follow;
    Ref<Transform> lookAt;
    Vector3 followOffset{0, 0, -10};
    float fieldOfView = 60;      // the lens for a perspective main camera
    float orthographicSize = 5;  // the lens for an orthographic one
    // Seconds to blend from the previous view when this camera goes live; 0 cuts.
    float blendTime = 2;

    // True while the brain shows this camera (blending into it included).
    bool isLive() const;
    // Moves this camera to its targets now (the brain does it every frame).
    void UpdatePose();

    void OnEnable() override;
    void OnDisable() override;
    void VisitFields(FieldVisitor& v) override {
        Behaviour::VisitFields(v);
        FIELD(v, priority);
        FIELD(v, follow);
        FIELD(v, lookAt);
        FIELD(v, followOffset);
        FIELD(v, fieldOfView);
        FIELD(v, orthographicSize);
        FIELD(v, blendTime);
    }
};

}  // namespace engine
