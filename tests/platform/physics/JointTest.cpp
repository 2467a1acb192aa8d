#include "PhysicsFixture.h"

namespace physics_test {
namespace {

// A kinematic anchor with a chain of capsules hanging from it on character joints.
class ChainTest : public PhysicsTest {
  protected:
    static constexpr int kLinks = 4;

    void SetUp() override {
        anchor = GameObject::Create("Anchor");
        anchor->transform().SetPosition({0, 10, 0});
        anchor->AddComponent<SphereCollider>()->radius = 0.2f;
        anchor->AddComponent<Rigidbody>()->isKinematic = true;
        Rigidbody* above = anchor->GetComponent<Rigidbody>();
        for (int i = 0; i < kLinks; ++i) {
            GameObject* link = GameObject::Create(std::string("Link").append(std::to_string(i)));
            link->transform().SetPosition({0, 9.5f - static_cast<float>(i), 0});
            auto* capsule = link->AddComponent<CapsuleCollider>();
            capsule->radius = 0.15f;
            capsule->height = 1.0f;
            auto* rb = link->AddComponent<Rigidbody>();
            rb->drag = rb->angularDrag = 2;  // settles the swing within the test's time
            auto* joint = link->AddComponent<CharacterJoint>();
            joint->anchor = {0, 0.5f, 0};  // the top of the capsule
            joint->connectedBody = above;
            above = link->GetComponent<Rigidbody>();
            links.push_back(link);
        }
    }

    // Where a link's joint sits in the world, and where the part above says it should be.
    float JointGap(int i) const {
        const Vector3 top = links[i]->transform().TransformPoint({0, 0.5f, 0});
        const Vector3 expected = i == 0 ? anchor->transform().position()
                                        : links[i - 1]->transform().TransformPoint({0, -0.5f, 0});
        return Vector3::Distance(top, expected);
    }

    GameObject* anchor = nullptr;
    std::vector<GameObject*> links;
};

TEST_F(ChainTest, HangsFromTheAnchorAndFollowsIt) {
    Steps(100);
    for (int i = 0; i < kLinks; ++i) EXPECT_LT(JointGap(i), 0.02f) << i;
    EXPECT_NEAR(links.back()->transform().position().y, 6.5f, 0.05f);

    // The game moves the anchor through its transform; the chain is dragged along.
    for (int step = 0; step < 100; ++step) {
        anchor->transform().Translate({0.03f, 0, 0}, true);
        Steps(1);
    }
    Steps(300);
    for (int i = 0; i < kLinks; ++i) EXPECT_LT(JointGap(i), 0.03f) << i;
    EXPECT_NEAR(links.back()->transform().position().x, 3.0f, 0.1f);
    EXPECT_NEAR(links.back()->transform().position().y, 6.5f, 0.1f);
}

TEST_F(ChainTest, ChangingConnectedBodyAtRunTimeRebuildsTheJoint) {
    Steps(50);
    // The last link lets go of the chain and holds on to the world where it is.
    auto* joint = links.back()->GetComponent<CharacterJoint>();
    joint->connectedBody = nullptr;
    joint->connectedMassScale = 0.2f;
    const Vector3 held = links.back()->transform().position();
    for (int step = 0; step < 100; ++step) {
        anchor->transform().Translate({0.03f, 0, 0}, true);
        Steps(1);
    }
    Steps(200);
    EXPECT_LT(Vector3::Distance(links.back()->transform().position(), held), 0.05f);
    EXPECT_NEAR(links[kLinks - 2]->transform().position().x, 3.0f, 0.5f);

    // Hooked to the anchor directly, it keeps its offset from the anchor and follows it.
    joint->connectedBody = anchor->GetComponent<Rigidbody>();
    Steps(20);
    for (int step = 0; step < 100; ++step) {
        anchor->transform().Translate({0, 0, 0.02f}, true);
        Steps(1);
    }
    Steps(100);
    ExpectNear(links.back()->transform().position(), held + Vector3{0, 0, 2}, 0.1f, "follows");
}

TEST_F(ChainTest, DestroyingAJointDropsTheLinksBelowIt) {
    Steps(50);
    Object::Destroy(links[1]->GetComponent<CharacterJoint>());
    Steps(60);
    EXPECT_LT(links.back()->transform().position().y, 4.0f);
    EXPECT_LT(JointGap(0), 0.02f);
    EXPECT_LT(JointGap(2), 0.03f);  // the lower three still hang together
    EXPECT_LT(JointGap(3), 0.03f);
}

TEST_F(ChainTest, DestroyingTheConnectedBodyPinsTheJointToTheWorld) {
    Steps(50);
    const Vector3 held = links[2]->transform().position();
    Object::Destroy(links[1]);
    Steps(60);
    EXPECT_LT(Vector3::Distance(links[2]->transform().position(), held), 0.05f);
}

TEST_F(PhysicsTest, ConfigurableJointMotionsLockLimitOrFree) {
    // Bodies hang from the world on a joint whose Y translation is Locked, Limited or Free.
    struct Case {
        ConfigurableJointMotion motion;
        float expectedDrop;  // after one second of gravity
        float tolerance;
    };
    const Case cases[] = {{ConfigurableJointMotion::Locked, 0, 0.02f},
                          {ConfigurableJointMotion::Limited, 0.5f, 0.03f},
                          {ConfigurableJointMotion::Free, 4.9f, 0.2f}};
    std::vector<GameObject*> bodies;
    for (size_t i = 0; i < std::size(cases); ++i) {
        GameObject* go = Box("J", {static_cast<float>(i) * 3, 10, 0}, {1, 1, 1}, true);
        auto* j = go->AddComponent<ConfigurableJoint>();
        j->xMotion = j->zMotion = ConfigurableJointMotion::Locked;
        j->angularXMotion = j->angularYMotion = j->angularZMotion = ConfigurableJointMotion::Locked;
        j->yMotion = cases[i].motion;
        j->linearLimit.limit = 0.5f;
        bodies.push_back(go);
    }
    Steps(50);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Vector3 p = bodies[i]->transform().position();
        EXPECT_NEAR(10 - p.y, cases[i].expectedDrop, cases[i].tolerance) << i;
        EXPECT_NEAR(p.x, static_cast<float>(i) * 3, 0.01f) << i;
    }
}

}  // namespace
}  // namespace physics_test
