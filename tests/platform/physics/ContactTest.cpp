#include <utility>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

TEST_F(PhysicsTest, TriggerReportsEnterStayExitOnceEachPerPass) {
    GameObject* zone = Box("Zone", {0, 0, 0}, {2, 2, 2}, false);
    zone->GetComponent<BoxCollider>()->isTrigger = true;
    auto* zoneLog = zone->AddComponent<ContactRecorder>();
    // The moving body's collider sits on a child: both objects hear about the trigger.
    GameObject* mover = GameObject::Create("Mover");
    mover->transform().SetPosition({-4, 0, 0});
    auto* rb = mover->AddComponent<Rigidbody>();
    rb->useGravity = false;
    GameObject* shell = GameObject::Create("Shell", &mover->transform());
    shell->AddComponent<SphereCollider>()->radius = 0.5f;
    auto* moverLog = mover->AddComponent<ContactRecorder>();
    auto* shellLog = shell->AddComponent<ContactRecorder>();
    Steps(1);
    rb->SetVelocity({4, 0, 0});
    Steps(100);  // 8 m: in, through and out

    EXPECT_GT(mover->transform().position().x, 3.0f);
    const std::vector<std::string> expected{"tenter Zone", "tstay Zone", "texit Zone"};
    EXPECT_EQ(moverLog->log, expected);
    EXPECT_EQ(shellLog->log, expected);
    EXPECT_EQ(zoneLog->log,
              (std::vector<std::string>{"tenter Shell", "tstay Shell", "texit Shell"}));
    EXPECT_GT(zoneLog->triggerStays, 5);
    EXPECT_EQ(zoneLog->enters, 0);  // a trigger never reports a solid contact
    // It did not push the body.
    EXPECT_NEAR(rb->velocity().x, 4.0f, 1e-3f);

    // Switching the trigger off at run time makes it solid.
    zone->GetComponent<BoxCollider>()->isTrigger = false;
    rb->SetVelocity({-4, 0, 0});
    Steps(60);
    EXPECT_EQ(moverLog->enters, 1);
    EXPECT_GT(mover->transform().position().x, 1.0f);
}

TEST_F(PhysicsTest, IgnoredLayersNeitherTouchNorReport) {
    GameObject* ground = Ground();
    ground->layer = 10;
    struct Case {
        int layer;
        bool ignored;
    };
    const Case cases[] = {{9, true}, {11, false}};
    Physics::IgnoreLayerCollision(9, 10, true);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(10, 9));
    std::vector<ContactRecorder*> logs;
    std::vector<GameObject*> boxes;
    for (size_t i = 0; i < std::size(cases); ++i) {
        GameObject* box = Box("Box", {static_cast<float>(i) * 3, 1, 0}, {1, 1, 1}, true);
        box->layer = cases[i].layer;
        logs.push_back(box->AddComponent<ContactRecorder>());
        boxes.push_back(box);
    }
    Steps(60);
    for (size_t i = 0; i < std::size(cases); ++i) {
        const float y = boxes[i]->transform().position().y;
        if (cases[i].ignored) {
            EXPECT_LT(y, -1.0f) << cases[i].layer;
            EXPECT_EQ(logs[i]->enters, 0) << cases[i].layer;
        } else {
            EXPECT_NEAR(y, 0.5f, 0.03f) << cases[i].layer;
            EXPECT_EQ(logs[i]->enters, 1) << cases[i].layer;
        }
    }
    // A layer change is read every step: the resting box now sinks through.
    boxes[1]->layer = 9;
    Steps(40);
    EXPECT_LT(boxes[1]->transform().position().y, -0.5f);
    EXPECT_EQ(logs[1]->enters, 1);
}

// Hears only enters: the contact pass stops sending it stays, but not to a neighbour that reads
// them, on the same object or the other side of the pair.
class EntersOnly final : public Behaviour {
    COMPONENT(EntersOnly)
  public:
    int enters = 0;
    void OnCollisionEnter(const Collision&) override { ++enters; }
    void OnTriggerEnter(Collider&) override { ++enters; }
};

TEST_F(PhysicsTest, StaysStillReachEveryReceiverThatReadsThem) {
    for (const bool trigger : {false, true}) {
        SCOPED_TRACE(trigger ? "trigger" : "collision");
        GameObject* ground = Ground();
        ground->GetComponent<BoxCollider>()->isTrigger = trigger;
        auto* groundQuiet = ground->AddComponent<EntersOnly>();
        auto* groundLog = ground->AddComponent<ContactRecorder>();
        GameObject* box = Box("Box", {0, 0.5f, 0}, {1, 1, 1}, true);
        auto* boxQuiet = box->AddComponent<EntersOnly>();
        Steps(10);
        EXPECT_EQ(groundQuiet->enters, 1);
        EXPECT_EQ(boxQuiet->enters, 1);
        const int stays = trigger ? groundLog->triggerStays : groundLog->stays;
        EXPECT_GE(stays, 8);
        // A reader that arrives late is heard from at once.
        auto* boxLog = box->AddComponent<ContactRecorder>();
        Steps(3);
        EXPECT_GE(trigger ? boxLog->triggerStays : boxLog->stays, 2);
        Object::DestroyImmediate(ground);
        Object::DestroyImmediate(box);
        Steps(1);
    }
}

TEST_F(PhysicsTest, DestroyingOrDisablingMidContactLeavesNoDanglingCallbacks) {
    GameObject* ground = Ground();
    auto* groundLog = ground->AddComponent<ContactRecorder>();
    GameObject* a = Box("A", {0, 0.5f, 0}, {1, 1, 1}, true);
    GameObject* b = Box("B", {3, 0.5f, 0}, {1, 1, 1}, true);
    GameObject* c = Box("C", {6, 0.5f, 0}, {1, 1, 1}, true);
    auto* aLog = a->AddComponent<ContactRecorder>();
    auto* cLog = c->AddComponent<ContactRecorder>();
    Steps(5);
    ASSERT_EQ(aLog->enters, 1);
    ASSERT_EQ(groundLog->enters, 3);

    // In the middle of the pass A deactivates itself and destroys B at once; the ground still
    // hears from C, and nobody hears about A or B again.
    bool done = false;
    aLog->onStay = [&](const Collision&) {
        if (std::exchange(done, true)) return;
        a->SetActive(false);
        Object::DestroyImmediate(b);
    };
    b->GetComponent<Rigidbody>()->WakeUp();
    a->GetComponent<Rigidbody>()->WakeUp();
    Steps(1);
    groundLog->log.clear();
    const int cStays = cLog->stays;
    c->GetComponent<Rigidbody>()->WakeUp();
    Steps(3);
    EXPECT_GT(cLog->stays, cStays);
    EXPECT_EQ(aLog->exits, 0);
    for (const std::string& line : groundLog->log) EXPECT_EQ(line.find(" A"), std::string::npos);

    // Disabling the ground collider ends the contact without a dangling pointer; C falls.
    ground->GetComponent<BoxCollider>()->SetEnabled(false);
    Steps(30);
    EXPECT_LT(c->transform().position().y, 0.0f);
    // Back on: C is below it now, and a fresh body on top gets a fresh enter.
    ground->GetComponent<BoxCollider>()->SetEnabled(true);
    GameObject* d = Box("D", {-3, 0.55f, 0}, {1, 1, 1}, true);
    auto* dLog = d->AddComponent<ContactRecorder>();
    Steps(20);
    EXPECT_EQ(dLog->enters, 1);
}

// Hears a collision and, the first time, changes its own object's component list: the rest of
// that contact's receivers are the list as it then stands.
class ReshapesOnEnter : public Behaviour {
    COMPONENT(ReshapesOnEnter)
  public:
    Component* drop = nullptr;
    ContactRecorder* added = nullptr;
    void OnCollisionEnter(const Collision&) override {
        if (added) return;
        if (drop) Object::DestroyImmediate(drop);
        added = gameObject().AddComponent<ContactRecorder>();
    }
};

TEST_F(PhysicsTest, AReceiverThatChangesItsObjectsComponentsMidContactIsFollowed) {
    GameObject* ground = Ground();
    auto* first = ground->AddComponent<ContactRecorder>();
    auto* reshape = ground->AddComponent<ReshapesOnEnter>();
    auto* dropped = ground->AddComponent<ContactRecorder>();
    auto* last = ground->AddComponent<ContactRecorder>();
    reshape->drop = dropped;
    Box("Box", {0, 0.5f, 0}, {1, 1, 1}, true);
    Steps(3);
    EXPECT_EQ(first->enters, 1);
    EXPECT_EQ(last->enters, 1);  // after the dropped one, still heard in the same pass
    ASSERT_NE(reshape->added, nullptr);
    EXPECT_EQ(reshape->added->enters, 1);  // added during the pass, at the end of the list
    EXPECT_EQ(ground->GetComponents<ContactRecorder>().size(), 3u);
}

}  // namespace
}  // namespace physics_test
