/*
 * Checks Camera's conversions between world, viewport and screen points, the rays it casts through
 * pixels, and how Camera::main chooses. The geometry tests run in both perspective and
 * orthographic mode, against hand-worked values or by converting there and back. The fixture
 * supplies a live Engine and a fixed screen size, and MakeCamera builds tagged cameras with a view
 * that is easy to work out.
 */
#include <gtest/gtest.h>

#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/input/Input.h"

using namespace engine;

namespace {

void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// A 1000 × 500 screen: aspect 2, so the two axes cannot be mixed up unnoticed.
class CameraTest : public ::testing::Test {
  protected:
    // Runs after engine_ has been built, so the size is set with the engine already in place.
    CameraTest() { Screen::SetSize(1000, 500); }

    // Each call adds another camera that stays for the rest of the test. The tag makes it a
    // candidate for Camera::main; the geometry tests use the returned pointer, so extra cameras do
    // not disturb them.
    Camera* MakeCamera(bool orthographic, Vector3 position = {}, Vector3 euler = {}) {
        GameObject* go = GameObject::Create("Camera");
        go->tag = "MainCamera";
        go->transform().SetPosition(position);
        go->transform().SetEulerAngles(euler);
        auto* cam = go->AddComponent<Camera>();
        cam->orthographic = orthographic;
        cam->fieldOfView = 90;  // tan(45°) = 1: a metre of depth shows one metre up and down
        // Half the visible height: 5 up and 5 down, and twice that to each side at aspect 2.
        cam->orthographicSize = 5;
        return cam;
    }

    Engine engine_;
};

TEST_F(CameraTest, ScreenAndViewportPointsRoundTripThroughTheWorld) {
    // All four points lie in front of the camera at z = −10, so the perspective division has a
    // positive depth.
    const Vector3 worldPoints[] = {{0, 0, 0}, {3, -1, 4}, {-7, 5, 12}, {0.5f, 0.25f, -2}};
    for (bool ortho : {false, true}) {
        Camera* cam = MakeCamera(ortho, {1, 2, -10}, {10, 20, 5});
        for (Vector3 p : worldPoints) {
            const Vector3 screen = cam->WorldToScreenPoint(p);
            ExpectNear(cam->ScreenToWorldPoint(screen), p);
            const Vector3 viewport = cam->WorldToViewportPoint(p);
            ExpectNear(cam->ViewportToWorldPoint(viewport), p);
            // Screen values run to hundreds of pixels, so float error is larger and the tolerance
            // is wider.
            ExpectNear(cam->ViewportToScreenPoint(viewport), screen, 1e-2f);
            // z is the depth along the camera's forward axis.
            EXPECT_NEAR(screen.z,
                        Vector3::Dot(p - cam->transform().position(), cam->transform().forward()),
                        1e-3f);
        }
    }
}

TEST_F(CameraTest, ViewportCornersSpanTheFrustumWithXRightAndYUp) {
    struct Case {
        bool ortho;
        Vector3 viewport;
        Vector3 world;
    };
    // Perspective at depth 10: ±20 across (aspect 2), ±10 up. Orthographic: ±10 and ±5.
    const Case cases[] = {
        {false, {0, 0, 10}, {-20, -10, 10}}, {false, {1, 1, 10}, {20, 10, 10}},
        {false, {1, 0, 10}, {20, -10, 10}},  {false, {0.5f, 0.5f, 10}, {0, 0, 10}},
        {true, {0, 0, 10}, {-10, -5, 10}},   {true, {1, 1, 3}, {10, 5, 3}},
        {true, {0, 1, 3}, {-10, 5, 3}}};
    for (const Case& c : cases) {
        // Placed at the origin without rotation, so depth along the view equals world z.
        Camera* cam = MakeCamera(c.ortho);
        ExpectNear(cam->ViewportToWorldPoint(c.viewport), c.world);
        const Vector3 screen = cam->WorldToScreenPoint(c.world);
        ExpectNear(screen, {c.viewport.x * 1000, c.viewport.y * 500, c.viewport.z}, 1e-2f);
    }
}

TEST_F(CameraTest, RayThroughTheScreenCentreGoesAlongTheCameraForward) {
    for (bool ortho : {false, true}) {
        Camera* cam = MakeCamera(ortho, {4, 3, -6}, {30, -40, 0});
        const Vector3 forward = cam->transform().forward();
        const Ray centre = cam->ScreenPointToRay({500, 250, 0});
        ExpectNear(centre.direction, forward);
        // Rays start on the near plane, not at the camera's position.
        ExpectNear(centre.origin, cam->transform().position() + forward * cam->nearClipPlane);
        ExpectNear(centre.GetPoint(10), centre.origin + forward * 10);

        // Off centre: a perspective ray spreads out, an orthographic one stays parallel, and
        // both pass through the world point under that pixel.
        const Vector3 pixel{900, 100, 0};
        const Ray ray = cam->ScreenPointToRay(pixel);
        EXPECT_NEAR(ray.direction.magnitude(), 1.0f, 1e-5f);
        const float along = Vector3::Dot(ray.direction, forward);
        if (ortho) {
            EXPECT_NEAR(along, 1.0f, 1e-5f);
        } else {
            EXPECT_LT(along, 0.99f);
        }
        // The ray starts at the near plane, so it has 8 − nearClipPlane of depth left to cover.
        // Dividing by `along`, the cosine of its angle to forward, turns that depth into distance
        // along a slanted ray; for the orthographic camera the divisor is 1.
        const Vector3 hit = ray.GetPoint((8 - cam->nearClipPlane) / along);
        const Vector3 back = cam->WorldToScreenPoint(hit);
        EXPECT_NEAR(back.x, pixel.x, 0.05f);
        EXPECT_NEAR(back.y, pixel.y, 0.05f);
        EXPECT_NEAR(back.z, 8, 1e-3f);
    }
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    GameObject* untagged = GameObject::Create("Plain");
    // Created before the tagged cameras, so it would be chosen if the tag were ignored.
    untagged->AddComponent<Camera>();
    Camera* first = MakeCamera(false);
    Camera* second = MakeCamera(true);
    EXPECT_EQ(Camera::main(), first);
    first->SetEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    // Enabled again first, so that the inactive object is the only reason left for passing it
    // over.
    first->SetEnabled(true);
    first->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), second);
}

}  // namespace
