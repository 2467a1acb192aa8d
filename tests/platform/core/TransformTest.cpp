#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

using namespace engine;

namespace {

void ExpectNear(Vector3 a, Vector3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
}

// Physics reads the whole world pose in one walk; it must agree with the separate reads (to
// rounding: a compiler may fuse the two paths' multiply-adds differently).
TEST(TransformTest, WorldPoseMatchesTheSeparateReads) {
    Engine engine;
    GameObject* root = GameObject::Create("root");
    root->transform().SetLocalPosition({1.5f, -2, 3});
    root->transform().SetLocalRotation(Quaternion::Euler({10, 20, 30}));
    root->transform().SetLocalScale({2, 1, 0.5f});
    Transform* t = &root->transform();
    for (float i = 0; i < 5; ++i) {
        GameObject* child = GameObject::Create("c", t);
        child->transform().SetLocalPosition({0.3f * i, 1, -0.7f});
        child->transform().SetLocalRotation(Quaternion::Euler({5 * i, -40, 12}));
        child->transform().SetLocalScale({1, 1.5f, 0.8f});
        t = &child->transform();
    }
    const Transform::WorldPose w = t->worldPose();
    ExpectNear(w.position, t->position());
    EXPECT_NEAR(Quaternion::Dot(w.rotation, t->rotation()), 1.0f, 1e-6f);
    ExpectNear(w.lossyScale, t->lossyScale());
    EXPECT_EQ(w.version, t->version());
    EXPECT_EQ(w.depth, 5);

    const uint64_t before = w.version;
    root->transform().SetLocalPosition({0, 0, 0});
    EXPECT_GT(t->worldPose().version, before);
    ExpectNear(t->worldPose().position, t->position());
    EXPECT_EQ(root->transform().worldPose().depth, 0);
}

}  // namespace
