#pragma once
// A real camera: what a renderer draws from, and the conversions game code needs between world
// space, the viewport (0..1 across the screen, origin bottom-left) and screen pixels (origin
// bottom-left, Screen's size). The camera sits at its transform and looks along its +Z, with +Y
// up and +X right (left-handed). Its scale is ignored.
//
// The z of a viewport or screen point is the depth along the camera's forward axis, in metres
// from the camera: WorldToScreenPoint returns it, ScreenToWorldPoint takes it.
#include "platform/core/Behaviour.h"
#include "platform/math/Color.h"
#include "platform/math/Ray.h"
#include "platform/math/Vector3.h"

namespace engine {

class Camera final : public Behaviour {
    COMPONENT(Camera)
  public:
    bool orthographic = false;
    float fieldOfView = 60;      // vertical, degrees (perspective)
    float orthographicSize = 5;  // half the view's height, metres (orthographic)
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    float depth = 0;  // draw order among cameras, low first
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};

    // The first camera, in search order, that is enabled on an active object tagged
    // "MainCamera"; null when there is none.
    static Camera* main();

    // Screen width over height.
    float aspect() const;
    int pixelWidth() const;
    int pixelHeight() const;

    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    // From the near plane through the screen point: away from the camera for a perspective
    // camera, along its forward for an orthographic one.
    Ray ScreenPointToRay(Vector3 screen) const;
    Ray ViewportPointToRay(Vector3 viewport) const;

    void OnEnable() override;
    void OnDisable() override;
    void VisitFields(FieldVisitor& v) override {
        Behaviour::VisitFields(v);
        FIELD(v, orthographic);
        FIELD(v, fieldOfView);
        FIELD(v, orthographicSize);
        FIELD(v, nearClipPlane);
        FIELD(v, farClipPlane);
        FIELD(v, depth);
        FIELD(v, backgroundColor);
    }

  private:
    // Half the view's width and height at one metre of depth (perspective) or in metres
    // (orthographic).
    Vector2 HalfExtent() const;
};

}  // namespace engine
