/*
 * Converts points between world, viewport and screen space and finds the main camera. World and
 * viewport conversions go through the camera's local space and HalfExtent; the screen ones scale
 * by the pixel size and chain onto those. Cameras join a per-engine list in OnEnable and leave it
 * in OnDisable, and main() reads that list first.
 */
#include "platform/camera/Camera.h"

#include <cmath>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/math/Mathf.h"

namespace engine {
namespace {

// Keeps a point in the camera's plane from dividing by zero; it lands far off screen instead.
float SafeDepth(float z) {
    constexpr float kMin = 1e-6f;
    if (std::fabs(z) >= kMin) return z;
    // Zero counts as in front, so z = 0 becomes 1e-6 and the scale a million.
    return z < 0 ? -kMin : kMin;
}

}  // namespace

// The cameras that are active and enabled, so main() need not walk the scene every frame.
class LiveCameras final : public EngineService {
  public:
    std::vector<Ref<Camera>> cameras;
};

void Camera::OnEnable() {
    Engine::Current().Service<LiveCameras>().cameras.emplace_back(this);
}

void Camera::OnDisable() {
    auto& list = Engine::Current().Service<LiveCameras>().cameras;
    // Entries whose camera is gone are dropped along with this one.
    std::erase_if(list, [this](const Ref<Camera>& c) { return !c || c.Get() == this; });
}

Camera* Camera::main() {
    Camera* only = nullptr;
    int candidates = 0;
    if (LiveCameras* live = Engine::Current().FindService<LiveCameras>()) {
        for (const Ref<Camera>& c : live->cameras) {
            if (c && c->CompareTag("MainCamera")) {
                only = c.Get();
                ++candidates;
            }
        }
    }
    // The list is in the order cameras were enabled, not hierarchy order, so it cannot settle a
    // tie.
    if (candidates <= 1) return only;
    // Several: the first in hierarchy order wins, as a search would find it.
    for (GameObject* go : GameObject::FindGameObjectsWithTag("MainCamera"))
        for (Camera* cam : go->GetComponents<Camera>())
            if (cam->isActiveAndEnabled()) return cam;
    return nullptr;
}

int Camera::pixelWidth() const {
    return Screen::width();
}
int Camera::pixelHeight() const {
    return Screen::height();
}

float Camera::aspect() const {
    const int h = Screen::height();
    return h > 0 ? static_cast<float>(Screen::width()) / static_cast<float>(h) : 1.0f;
}

Vector2 Camera::HalfExtent() const {
    // The tangent of half the angle is the half height at one metre: 60 degrees gives about 0.577.
    const float halfHeight =
        orthographic ? orthographicSize : std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
    return {halfHeight * aspect(), halfHeight};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    const Transform& t = transform();
    const Vector3 local = Quaternion::Inverse(t.rotation()) * (world - t.position());
    const Vector2 half = HalfExtent();
    // Dividing by depth shrinks far points: in a 60 degree view a point 0.577 up lands at y = 1 at
    // depth 1 and at 0.75 at depth 2. Behind the camera the negative depth mirrors x and y, so
    // callers need the sign of z.
    const float scale = orthographic ? 1.0f : 1.0f / SafeDepth(local.z);
    return {0.5f + 0.5f * local.x * scale / half.x, 0.5f + 0.5f * local.y * scale / half.y,
            local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    const Vector2 half = HalfExtent();
    // Multiplying by depth undoes the division in WorldToViewportPoint; at depth 0 a perspective
    // camera gives its own position for any x and y.
    const float scale = orthographic ? 1.0f : viewport.z;
    const Vector3 local{(viewport.x - 0.5f) * 2.0f * half.x * scale,
                        (viewport.y - 0.5f) * 2.0f * half.y * scale, viewport.z};
    const Transform& t = transform();
    return t.position() + t.rotation() * local;
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
    return {viewport.x * static_cast<float>(pixelWidth()),
            viewport.y * static_cast<float>(pixelHeight()), viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    // A screen of no size counts as one pixel, which avoids dividing by zero.
    const auto w = static_cast<float>(std::max(1, pixelWidth()));
    const auto h = static_cast<float>(std::max(1, pixelHeight()));
    return {screen.x / w, screen.y / h, screen.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(Vector3 viewport) const {
    const Vector3 onNear = ViewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
    // Orthographic rays are parallel: the viewport point moves the origin, not the direction.
    if (orthographic) return {onNear, transform().forward()};
    // Through the point one metre deep, so a zero near plane still gives a direction.
    return {onNear, ViewportToWorldPoint({viewport.x, viewport.y, 1}) - transform().position()};
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

}  // namespace engine
