/*
 * Checks that reading or setting a whole world pose in one walk agrees with the separate position,
 * rotation and scale calls, and that a remembered pose is renewed when the chain above it changes.
 * The tests build parent chains with uneven scales and mixed rotations, then compare two routes to
 * the same result. Comparisons use a tolerance where the two routes may round differently, and
 * plain equality where they must land on the same values.
 */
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
    // The counter is a float because it scales the position and the angle. Each child becomes the
    // parent of the next, so t ends five levels below the root.
    for (float i = 0; i < 5; ++i) {
        GameObject* child = GameObject::Create("c", t);
        child->transform().SetLocalPosition({0.3f * i, 1, -0.7f});
        child->transform().SetLocalRotation(Quaternion::Euler({5 * i, -40, 12}));
        child->transform().SetLocalScale({1, 1.5f, 0.8f});
        t = &child->transform();
    }
    const Transform::WorldPose w = t->worldPose();
    ExpectNear(w.position, t->position());
    // The dot product of two equal unit quaternions is 1. Opposite signs would give -1 and fail,
    // although they describe the same turn.
    EXPECT_NEAR(Quaternion::Dot(w.rotation, t->rotation()), 1.0f, 1e-6f);
    ExpectNear(w.lossyScale, t->lossyScale());
    EXPECT_EQ(w.version, t->version());
    // Depth counts the ancestors: five here, and none for the root, as checked at the end.
    EXPECT_EQ(w.depth, 5);

    const uint64_t before = w.version;
    root->transform().SetLocalPosition({0, 0, 0});
    // Only the root was changed, yet the version read at the leaf must rise, since its world pose
    // depends on every ancestor.
    EXPECT_GT(t->worldPose().version, before);
    ExpectNear(t->worldPose().position, t->position());
    EXPECT_EQ(root->transform().worldPose().depth, 0);
}

}  // namespace

// The physics write-back sets a body's world pose in one walk; a fight steps to the same bits
// only if that lands exactly where SetPosition then SetRotation would, and reads back the same.
TEST(TransformTest, SetWorldPoseLandsOnTheBitsOfTheSeparateSetters) {
    struct Case {
        const char* what;
        // The number of ancestors above the tested transform. With 0 there is no parent, so
        // parentScale goes unused.
        int depth;
        Vector3 parentScale;
    };
    const Case cases[] = {
        {"a root", 0, {1, 1, 1}},
        {"under a rotated, unevenly scaled parent", 1, {2, 1, 0.5f}},
        {"five levels down", 5, {1, 1.5f, 0.8f}},
        {"under a parent flat on one axis", 2, {1, 0, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine engine;
        // Builds depth + 1 transforms and returns the last. At depth 2 that is three objects: the
        // first two get parentScale and the last keeps its default scale, so the scale under test
        // comes from the ancestors alone.
        auto chain = [&] {
            Transform* t = nullptr;
            for (int i = 0; i <= c.depth; ++i) {
                GameObject* go = GameObject::Create("t", t);
                t = &go->transform();
                const float f = static_cast<float>(i);
                t->SetLocalPosition({0.3f * f, 1.25f, -0.7f});
                t->SetLocalRotation(Quaternion::Euler({7 * f + 3, -40, 12}));
                if (i < c.depth) t->SetLocalScale(c.parentScale);
            }
            return t;
        };
        // Both chains are built by the same steps, so any difference found below comes from the
        // way the pose was set.
        Transform* separate = chain();
        Transform* together = chain();
        const Vector3 p{0.731f, -1.9f, 4.2f};
        const Quaternion q = Quaternion::Euler({33, 71, -18});
        separate->SetPosition(p);
        separate->SetRotation(q);
        const Transform::WorldPose w = together->SetWorldPose(p, q);
        EXPECT_EQ(together->localPosition(), separate->localPosition());
        EXPECT_EQ(together->localRotation(), separate->localRotation());
        // The pose returned by the setter must match a later read, so a caller can use it without
        // walking the chain again.
        const Transform::WorldPose read = together->worldPose();
        EXPECT_EQ(w.position, read.position);
        EXPECT_EQ(w.rotation, read.rotation);
        EXPECT_EQ(w.lossyScale, read.lossyScale);
        EXPECT_EQ(w.version, read.version);
        EXPECT_EQ(w.depth, c.depth);
        EXPECT_EQ(read.position, separate->worldPose().position);
        // A transform's version must be above its parent's after the set; a root has no parent and
        // is compared with 0.
        EXPECT_GT(w.version, together->parent() ? together->parent()->version() : 0u);
    }
}

namespace {

// A world pose is remembered until something up the chain changes. Two equal chains, one read
// before each change and one only after, must read the same bits whatever the change was.
TEST(TransformTest, ARememberedWorldPoseFollowsEveryChangeUpTheChain) {
    struct Change {
        const char* what;
        // A plain function pointer is enough because the lambdas below capture nothing. Each
        // receives all four transforms and names only those it uses.
        void (*apply)(Transform& root, Transform& middle, Transform& leaf, Transform& other);
    };
    const Change changes[] = {
        {"the root moves",
         [](Transform& r, Transform&, Transform&, Transform&) {
             r.SetLocalPosition({4, 5, 6});
         }},
        {"the middle turns",
         [](Transform&, Transform& m, Transform&, Transform&) {
             m.SetLocalRotation(Quaternion::Euler({0, 90, 10}));
         }},
        {"the middle grows",
         [](Transform&, Transform& m, Transform&, Transform&) {
             m.SetLocalScale({3, 1, 2});
         }},
        {"the leaf moves to another parent",
         [](Transform&, Transform&, Transform& l, Transform& o) { l.SetParent(&o, false); }},
        {"the leaf becomes a root",
         [](Transform&, Transform&, Transform& l, Transform&) { l.SetParent(nullptr, false); }},
        {"the physics sets the leaf",
         [](Transform&, Transform&, Transform& l, Transform&) {
             // This entry writes the leaf's own world pose, so the remembered one must give way
             // even though no ancestor changed.
             l.SetWorldPose({1, 2, 3}, Quaternion::Euler({20, 0, 0}));
         }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.what);
        Engine engine;
        struct Chain {
            Transform *root, *middle, *leaf, *other;
        };
        auto make = [] {
            Chain k;
            k.root = &GameObject::Create("root")->transform();
            k.root->SetLocalRotation(Quaternion::Euler({10, 20, 30}));
            k.middle = &GameObject::Create("middle", k.root)->transform();
            k.middle->SetLocalPosition({0, 1, 0});
            k.leaf = &GameObject::Create("leaf", k.middle)->transform();
            k.leaf->SetLocalPosition({0.5f, 0, -1});
            // A second root outside the chain, moved and turned so that the leaf's world pose
            // differs once it hangs there.
            k.other = &GameObject::Create("other")->transform();
            k.other->SetLocalPosition({-3, 0, 0});
            k.other->SetLocalRotation(Quaternion::Euler({0, 45, 0}));
            return k;
        };
        // Both chains live in the same engine and share object names, so they are told apart by
        // these pointers and not by a search. Only read has its leaf's pose taken before the
        // change, which gives it an old result to drop.
        Chain read = make(), fresh = make();
        (void)read.leaf->worldPose();
        c.apply(*read.root, *read.middle, *read.leaf, *read.other);
        c.apply(*fresh.root, *fresh.middle, *fresh.leaf, *fresh.other);
        const Transform::WorldPose a = read.leaf->worldPose(), b = fresh.leaf->worldPose();
        EXPECT_EQ(a.position, b.position);
        EXPECT_EQ(a.rotation, b.rotation);
        EXPECT_EQ(a.lossyScale, b.lossyScale);
        EXPECT_EQ(a.depth, b.depth);
        // Checks against the separate read as well, since the two chains could agree with each
        // other and both be wrong.
        ExpectNear(a.position, read.leaf->position());
    }
}

}  // namespace
