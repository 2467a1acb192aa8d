/*
 * Checks rays against the whole scene or a single collider, a collider's world bounds, and the
 * table that maps layer names to mask bits. The ray tests share a row of unit boxes along Z,
 * rebuilt before each test, so an expected distance is the box centre minus half its size minus
 * the ray's start. No test here steps the engine, so the queries must pick up transforms, layers
 * and trigger flags just as they were last set.
 */
#include <cmath>

#include "PhysicsFixture.h"
#include "platform/physics/LayerMask.h"

namespace physics_test {
namespace {

class RayTest : public PhysicsTest {
  protected:
    void SetUp() override {
        near = Box("Near", {0, 0, 2}, {1, 1, 1}, false);
        far = Box("Far", {0, 0, 5}, {1, 1, 1}, false);
        body = GameObject::Create("Body");
        body->transform().SetPosition({0, 0, 8});
        body->AddComponent<Rigidbody>()->isKinematic = true;
        // The collider sits on a child with no Rigidbody of its own, so a hit has to be traced up
        // to the parent's body.
        part = Box("Part", {0, 0, 8}, {1, 1, 1}, false, &body->transform());
    }
    GameObject *near = nullptr, *far = nullptr, *body = nullptr, *part = nullptr;
};

TEST_F(RayTest, WorldRayReturnsTheNearestHitOnAllowedLayers) {
    struct Case {
        const char* what;
        int nearLayer;
        bool nearTrigger;
        int mask;
        QueryTriggerInteraction triggers;
        const char* expected;
        float distance;
    };
    // Near's front face is at 2 - 0.5 = 1.5 and Far's at 5 - 0.5 = 4.5, so the distance alone
    // tells which box was hit. The mask ~(1 << 4) clears only bit 4, which hides Near while it is
    // on layer 4.
    const Case cases[] = {
        {"nearest", 0, false, Physics::DefaultRaycastLayers, QueryTriggerInteraction::UseGlobal,
         "Near", 1.5f},
        {"masked out", 4, false, ~(1 << 4), QueryTriggerInteraction::UseGlobal, "Far", 4.5f},
        {"ignore raycast layer", 2, false, Physics::DefaultRaycastLayers,
         QueryTriggerInteraction::UseGlobal, "Far", 4.5f},
        {"trigger seen", 0, true, Physics::AllLayers, QueryTriggerInteraction::Collide, "Near",
         1.5f},
        {"trigger ignored", 0, true, Physics::AllLayers, QueryTriggerInteraction::Ignore, "Far",
         4.5f},
    };
    for (const Case& c : cases) {
        // Both properties are set in every case, so nothing carries over from the previous one.
        near->layer = c.nearLayer;
        near->GetComponent<BoxCollider>()->isTrigger = c.nearTrigger;
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, c.mask, c.triggers)) << c.what;
        EXPECT_EQ(hit.collider->gameObject().name, c.expected) << c.what;
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.what;
        ExpectNear(hit.point, {0, 0, c.distance}, 1e-3f, c.what);
        ExpectNear(hit.normal, {0, 0, -1}, 1e-3f, c.what);
    }
    RaycastHit hit;
    // Near's face at 1.5 lies beyond the 1.0 limit; the second ray points up Y and misses the
    // whole row.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 1.0f));
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 1, 0}, hit));
}

TEST_F(RayTest, AllHitsComeNearestFirstAndNameTheirBody) {
    const std::vector<RaycastHit> hits = Physics::RaycastAll({0, 0, -1}, {0, 0, 1}, 100);
    // From z = -1 the front faces are 2.5, 5.5 and 8.5 away.
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].collider->gameObject().name, "Near");
    EXPECT_EQ(hits[1].collider->gameObject().name, "Far");
    EXPECT_EQ(hits[2].collider->gameObject().name, "Part");
    EXPECT_EQ(hits[0].rigidbody, nullptr);
    EXPECT_EQ(hits[2].rigidbody, body->GetComponent<Rigidbody>());
    // The hit reports the body's transform, while its collider still belongs to the child.
    EXPECT_EQ(hits[2].transform, &body->transform());
    EXPECT_NEAR(hits[2].distance, 8.5f, 1e-3f);
}

TEST_F(RayTest, ColliderRayIgnoresEveryOtherCollider) {
    RaycastHit hit;
    // Near stands in the way at 1.5, yet the answer is Far's own face at 4.5.
    ASSERT_TRUE(far->GetComponent<BoxCollider>()->Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit, 100));
    EXPECT_EQ(hit.collider, far->GetComponent<BoxCollider>());
    EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
    EXPECT_FALSE(far->GetComponent<BoxCollider>()->Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit, 4.0f));
    // It reads the transform as it is now, before any physics step.
    far->transform().SetPosition({0, 0, 6});
    ASSERT_TRUE(far->GetComponent<BoxCollider>()->Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit, 100));
    EXPECT_NEAR(hit.distance, 5.5f, 1e-3f);
    // The world query also sees moved colliders without waiting for a step.
    near->transform().SetPosition({0, 0, 3});
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 2.5f, 1e-3f);
}

TEST_F(PhysicsTest, BoundsAreTheWorldBoxOfTheCollider) {
    GameObject* go = Box("B", {1, 2, 3}, {2, 1, 1}, false);
    go->transform().SetEulerAngles({0, 90, 0});
    go->transform().SetLocalScale({1, 2, 1});
    const Bounds b = go->GetComponent<BoxCollider>()->bounds();
    // Size {2, 1, 1} scaled by {1, 2, 1} is {2, 2, 1}; the 90 degree turn about Y swaps X and Z to
    // {1, 2, 2}, and half of that is the extents.
    ExpectNear(b.center, {1, 2, 3}, 1e-4f, "center");
    ExpectNear(b.extents, {0.5f, 1, 1}, 1e-4f, "extents");
    ExpectNear(b.min(), {0.5f, 1, 2}, 1e-4f, "min");
    // Only X is out of range, so it is clamped to 1 + 0.5 = 1.5.
    ExpectNear(b.ClosestPoint({5, 2, 3}), {1.5f, 2, 3}, 1e-4f, "outside");
    ExpectNear(b.ClosestPoint({1.2f, 2.1f, 3}), {1.2f, 2.1f, 3}, 1e-4f, "inside");
}

TEST(LayerMaskTest, NamesAndMasks) {
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_GE(LayerMask::NameToLayer("StoreObjectIconNoCollision"), 8);
    EXPECT_EQ(LayerMask::NameToLayer("NoSuchLayer"), -1);
    EXPECT_EQ(LayerMask::LayerToName(4), "Water");
    EXPECT_EQ(LayerMask::LayerToName(3), "");
    // Layers 0 and 4 give bits 1 and 16; the unknown name adds no bit, although looked up alone it
    // yields -1.
    EXPECT_EQ(LayerMask::GetMask({"Default", "Water", "NoSuchLayer"}), 1 | 16);
    const int added = LayerMask::AddLayer("Fighters");
    EXPECT_GE(added, 8);
    // Adding a known name again returns its index instead of taking another layer.
    EXPECT_EQ(LayerMask::AddLayer("Fighters"), added);
    EXPECT_EQ(LayerMask::NameToLayer("Fighters"), added);
}

}  // namespace
}  // namespace physics_test
