/*
 * Drives bodies through fixed steps and compares where they rest, how fast they move and what
 * contacts they report with values worked out by hand. Most tests follow one path: build the
 * objects, set flags or push, step, and only then read transforms, velocities and recorders.
 * Resting heights are allowed a few hundredths of a unit for contact overlap, while frozen axes
 * and halted bodies are held to far tighter limits. The last test compares two whole simulations
 * with each other instead of with fixed numbers.
 */
#include <cmath>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

TEST_F(PhysicsTest, BoxFallsRestsOnGroundAndEntersOnce) {
    GameObject* ground = Ground();
    auto* groundLog = ground->AddComponent<ContactRecorder>();
    GameObject* box = Box("Box", {0, 3, 0}, {1, 1, 1}, true);
    auto* log = box->AddComponent<ContactRecorder>();
    // Four seconds. The 2.5 unit drop takes about 0.7 s, so most of the run checks that a resting
    // contact does not flicker into exits and repeated enters.
    Steps(200);

    ExpectNear(box->transform().position(), {0, 0.5f, 0}, 0.03f, "resting on the ground");
    EXPECT_EQ(log->enters, 1);
    EXPECT_EQ(log->exits, 0);
    EXPECT_GT(log->stays, 0);
    EXPECT_EQ(groundLog->enters, 1);
    ASSERT_EQ(log->log.front(), "enter Ground");
    EXPECT_EQ(groundLog->log.front(), "enter Box");

    // The box's view of the ground: points on the top face, normal pointing up at the box.
    const Collision& c = log->lastEnter;
    EXPECT_EQ(c.gameObject, ground);
    EXPECT_EQ(c.rigidbody, nullptr);
    // An assert, because with no contacts the loop below would pass without checking anything.
    ASSERT_GT(c.contactCount(), 0);
    for (const ContactPoint& p : c.contacts) {
        // Halfway between the two surfaces, which overlap by the separation at most.
        EXPECT_LE(p.separation, 0.02f);
        // The allowance grows with the overlap: a separation of -0.02 permits 0.01 + 0.01 = 0.02.
        EXPECT_NEAR(p.point.y, 0.0f, std::fabs(p.separation) * 0.5f + 0.01f);
        // Half the box's width plus slack: the points must lie under the box, not anywhere on the
        // 20 unit ground.
        EXPECT_LE(std::fabs(p.point.x), 0.55f);
        EXPECT_LE(std::fabs(p.point.z), 0.55f);
        ExpectNear(p.normal, {0, 1, 0}, 1e-3f, "normal");
        EXPECT_EQ(p.thisCollider, box->GetComponent<BoxCollider>());
    }
    // The ground's view: same points, normal pointing down at the ground.
    ASSERT_GT(groundLog->lastEnter.contactCount(), 0);
    ExpectNear(groundLog->lastEnter.GetContact(0).normal, {0, -1, 0}, 1e-3f, "ground normal");
    EXPECT_EQ(groundLog->lastEnter.rigidbody, box->GetComponent<Rigidbody>());
}

TEST_F(PhysicsTest, SphereOnTiltedBoxTouchesBothSurfaces) {
    GameObject* ramp = Box("Ramp", {0, 0, 0}, {6, 1, 6}, false);
    ramp->transform().SetEulerAngles({0, 0, 20});
    GameObject* ball = GameObject::Create("Ball");
    ball->transform().SetPosition({0, 0.5f + 0.5f / std::cos(0.349f) + 0.001f, 0});
    ball->AddComponent<SphereCollider>()->radius = 0.5f;
    ball->AddComponent<Rigidbody>();
    auto* log = ball->AddComponent<ContactRecorder>();
    Steps(3);
    ASSERT_EQ(log->enters, 1);
    const Vector3 up = ramp->transform().up();
    for (const ContactPoint& p : log->lastEnter.contacts) {
        ExpectNear(p.normal, up, 0.01f, "normal is the ramp's face normal");
        // On the ramp's top face and on the sphere's surface, within the contact margin.
        const Vector3 local = ramp->transform().InverseTransformPoint(p.point);
        // Local space takes out the 20 degree tilt, so the top face is simply half the thickness,
        // y = 0.5.
        EXPECT_NEAR(local.y, 0.5f, 0.02f);
        EXPECT_NEAR(Vector3::Distance(p.point, ball->transform().position()), 0.5f, 0.02f);
    }
}

// Which axes each freeze set holds still while forces and torques push on all of them.
struct FreezeCase {
    // Raw mask; it is cast to RigidbodyConstraints on assignment and printed as a number when a
    // check fails.
    int constraints;
    bool position[3];
    bool rotation[3];
};

TEST_F(PhysicsTest, FreezeFlagsHoldTheirAxes) {
    // The masks build on one another: 122 is 106 plus 16, which also stops rotation about X, and
    // 126 adds 4, which stops movement along Y. The 0 case shows that the pushes do move all six
    // axes when nothing is held.
    const FreezeCase cases[] = {
        {106, {true, false, true}, {false, true, true}},
        {122, {true, false, true}, {true, true, true}},
        {126, {true, true, true}, {true, true, true}},
        {0, {false, false, false}, {false, false, false}},
        {2 | 32, {true, false, false}, {false, true, false}},
    };
    std::vector<GameObject*> bodies;
    for (size_t i = 0; i < std::size(cases); ++i) {
        GameObject* go =
            Box(std::string("B").append(std::to_string(i)), {float(i) * 10, 5, 0}, {1, 2, 1}, true);
        go->GetComponent<Rigidbody>()->constraints =
            static_cast<RigidbodyConstraints>(cases[i].constraints);
        bodies.push_back(go);
    }
    for (int step = 0; step < 40; ++step) {
        for (GameObject* go : bodies) {
            auto* rb = go->GetComponent<Rigidbody>();
            // Pushed again before each of the 40 steps, on every axis, so a held axis is under
            // load for the whole run.
            rb->AddForce({20, 5, 20});
            rb->AddTorque({3, 3, 3});
        }
        Steps(1);
    }
    for (size_t i = 0; i < std::size(cases); ++i) {
        const FreezeCase& c = cases[i];
        const Transform& t = bodies[i]->transform();
        // The start is rebuilt from the formula used at creation, leaving only the displacement.
        const Vector3 moved = t.position() - Vector3{float(i) * 10, 5, 0};
        const Vector3 w = bodies[i]->GetComponent<Rigidbody>()->angularVelocity();
        for (int axis = 0; axis < 3; ++axis) {
            if (c.position[axis]) {
                EXPECT_NEAR(moved[axis], 0, 1e-4f) << c.constraints << " position " << axis;
            } else {
                // Free axes need a minimum movement; otherwise a body that never moved at all
                // would pass.
                EXPECT_GT(std::fabs(moved[axis]), 0.05f) << c.constraints << " position " << axis;
            }
            if (c.rotation[axis]) {
                EXPECT_NEAR(w[axis], 0, 1e-4f) << c.constraints << " rotation " << axis;
            } else {
                EXPECT_GT(std::fabs(w[axis]), 0.05f) << c.constraints << " rotation " << axis;
            }
        }
    }
    // 106 leaves only X rotation: the body's own X axis never leaves the world X axis.
    ExpectNear(bodies[0]->transform().right(), {1, 0, 0}, 1e-3f, "106 tips about X only");
    // An up.y under 0.99 means a tilt of more than about 8 degrees, so the body really did turn
    // about X and the check above is not met by standing still.
    EXPECT_LT(bodies[0]->transform().up().y, 0.99f);

    // Clearing the flags frees the body again.
    auto* rb = bodies[2]->GetComponent<Rigidbody>();
    // Body 2 had mask 126 and was held on all axes, so any fall must come from clearing the flags.
    // Ten steps of gravity give roughly 0.2 units, well past the 0.05 asked for.
    rb->ClearConstraints();
    const float y = bodies[2]->transform().position().y;
    Steps(10);
    EXPECT_LT(bodies[2]->transform().position().y, y - 0.05f);
}

TEST_F(PhysicsTest, ForceModesChangeVelocityAsDocumented) {
    struct Case {
        ForceMode mode;
        float mass;
        float expectedVelocity;  // after one step of a force of 10 along X
    };
    // Force divides by mass and scales by the step: 10 / 2 * 0.02 = 0.1. Acceleration ignores
    // mass: 0.2. Impulse ignores the step length: 5. VelocityChange ignores both: 10.
    const Case cases[] = {{ForceMode::Force, 2, 10.0f / 2 * 0.02f},
                          {ForceMode::Acceleration, 2, 10.0f * 0.02f},
                          {ForceMode::Impulse, 2, 10.0f / 2},
                          {ForceMode::VelocityChange, 2, 10.0f}};
    for (const Case& c : cases) {
        GameObject* go = Box("B", {0, 0, 0}, {1, 1, 1}, true);
        auto* rb = go->GetComponent<Rigidbody>();
        rb->useGravity = false;
        rb->angularDrag = 0;
        rb->mass = c.mass;
        Steps(1);
        rb->AddForce({10, 0, 0}, c.mode);
        Steps(1);
        EXPECT_NEAR(rb->velocity().x, c.expectedVelocity, 1e-3f) << static_cast<int>(c.mode);
        // Every case builds its box at the origin, so this one must be gone before the next
        // appears or the two would overlap.
        Object::DestroyImmediate(go);
    }
}

TEST_F(PhysicsTest, MaxAngularVelocityCapsSpin) {
    GameObject* go = Box("B", {0, 0, 0}, {1, 1, 1}, true);
    auto* rb = go->GetComponent<Rigidbody>();
    rb->useGravity = false;
    rb->maxAngularVelocity = 3;
    // Asks for a spin of 100 whatever the inertia, far above the cap of 3 set just before.
    rb->AddTorque({0, 100, 0}, ForceMode::VelocityChange);
    Steps(2);
    EXPECT_NEAR(rb->angularVelocity().magnitude(), 3.0f, 0.05f);
}

TEST_F(PhysicsTest, KinematicSwitchStopsAndResumesSimulation) {
    Ground();
    GameObject* box = Box("Box", {0, 5, 0}, {1, 1, 1}, true);
    auto* rb = box->GetComponent<Rigidbody>();
    Steps(10);
    rb->isKinematic = true;
    // One step passes before the height is sampled, so the comparison covers only steps taken
    // after the switch.
    Steps(1);
    const float held = box->transform().position().y;
    Steps(20);
    // Equal to within float rounding: even one step of gravity would show.
    EXPECT_FLOAT_EQ(box->transform().position().y, held);
    // A kinematic body follows its transform.
    box->transform().SetPosition({1, 4, 0});
    Steps(1);
    ExpectNear(rb->position(), {1, 4, 0}, 1e-5f, "kinematic follows");
    rb->isKinematic = false;
    Steps(150);
    EXPECT_NEAR(box->transform().position().y, 0.5f, 0.03f);
}

TEST_F(PhysicsTest, MovedParentCarriesDynamicChild) {
    Ground();
    GameObject* holder = GameObject::Create("Holder");
    GameObject* box = Box("Box", {0, 0.5f, 0}, {1, 1, 1}, true, &holder->transform());
    Steps(60);
    ExpectNear(box->transform().position(), {0, 0.5f, 0}, 0.02f, "settled");
    holder->transform().SetPosition({4, 0, 0});  // only the parent's own transform changes
    Steps(2);
    // The box keeps its offset of {0, 0.5, 0} from the holder, so moving the holder by 4 along X
    // takes the box to x = 4.
    ExpectNear(box->transform().position(), {4, 0.5f, 0}, 0.03f, "carried along");
    ExpectNear(box->GetComponent<Rigidbody>()->position(), {4, 0.5f, 0}, 0.03f, "body too");

    // Re-parenting under a moved object keeps the world pose: no jump.
    GameObject* other = GameObject::Create("Other");
    other->transform().SetPosition({-3, 0, 0});
    // The world position stays at x = 4, so relative to the new parent at -3 the box now sits at x
    // = 7.
    box->transform().SetParent(&other->transform());
    Steps(2);
    ExpectNear(box->transform().position(), {4, 0.5f, 0}, 0.03f, "re-parented in place");
}

TEST_F(PhysicsTest, ChildCollidersAndScaleShapeTheBody) {
    Ground();
    // A dumbbell: two spheres on child objects, offset along X, rest at their radius.
    GameObject* bell = GameObject::Create("Bell");
    bell->transform().SetPosition({0, 3, 0});
    bell->AddComponent<Rigidbody>();
    // Neither sphere gets a Rigidbody, so both must act as shapes of the one on the parent.
    for (float x : {-1.0f, 1.0f}) {
        GameObject* end = GameObject::Create("End", &bell->transform());
        end->transform().SetLocalPosition({x, 0, 0});
        end->AddComponent<SphereCollider>()->radius = 0.5f;
    }
    // A box scaled by its object and one offset by its centre.
    GameObject* big = Box("Big", {5, 3, 0}, {1, 1, 1}, true);
    // Scaled after the collider was added, so the shape has to follow: size 1 becomes 2 and the
    // box rests at half of that, 1.0.
    big->transform().SetLocalScale({2, 2, 2});
    GameObject* shifted = Box("Shifted", {-5, 3, 0}, {1, 1, 1}, true);
    shifted->GetComponent<BoxCollider>()->center = {0, 1, 0};
    Steps(200);
    EXPECT_NEAR(bell->transform().position().y, 0.5f, 0.03f);
    EXPECT_NEAR(big->transform().position().y, 1.0f, 0.03f);
    // The collider's centre is 1 above the object, so its bottom face is at y + 1 - 0.5. That
    // meets the ground when y = -0.5, with the object's own origin below the surface.
    EXPECT_NEAR(shifted->transform().position().y, -0.5f, 0.03f);
    EXPECT_EQ(bell->transform()
                  .GetChild(0)
                  ->gameObject()
                  .GetComponent<SphereCollider>()
                  ->attachedRigidbody(),
              bell->GetComponent<Rigidbody>());
}

TEST_F(PhysicsTest, DeactivatingRemovesTheBodyAndActivatingRestoresIt) {
    Ground();
    GameObject* box = Box("Box", {0, 5, 0}, {1, 1, 1}, true);
    Steps(10);
    // After ten steps the box is in mid-fall, so a height that stays put shows that the body has
    // left the simulation.
    box->SetActive(false);
    const float y = box->transform().position().y;
    Steps(20);
    EXPECT_FLOAT_EQ(box->transform().position().y, y);
    box->SetActive(true);
    Steps(200);
    EXPECT_NEAR(box->transform().position().y, 0.5f, 0.03f);
}

TEST_F(PhysicsTest, RunsAreDeterministic) {
    auto run = [] {
        Engine e;
        std::vector<GameObject*> boxes;
        GameObject* ground = GameObject::Create("Ground");
        ground->transform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->size = {20, 1, 20};
        for (int i = 0; i < 30; ++i) {
            GameObject* go = GameObject::Create("B");
            const float f = static_cast<float>(i);
            // The offsets repeat every 5 and every 3 boxes and the angles keep changing, so the
            // boxes tumble against each other instead of stacking neatly. For i = 7 this gives x =
            // 0.6, y = 8.7, z = 0.25.
            go->transform().SetPosition({static_cast<float>(i % 5) * 0.3f, 1.0f + f * 1.1f,
                                         static_cast<float>(i % 3) * 0.25f});
            go->transform().SetEulerAngles({f * 7.0f, f * 13.0f, 0});
            go->AddComponent<BoxCollider>();
            go->AddComponent<Rigidbody>();
            boxes.push_back(go);
        }
        for (int i = 0; i < 150; ++i) e.Tick(0.02);
        // Positions leave as plain floats, so the comparison needs nothing from this run's engine
        // once the lambda returns.
        std::vector<float> out;
        for (GameObject* go : boxes) {
            const Vector3 p = go->transform().position();
            out.insert(out.end(), {p.x, p.y, p.z});
        }
        return out;
    };
    const std::vector<float> a = run();
    const std::vector<float> b = run();
    // All 90 floats must match exactly; with no tolerance, a change in the order of contacts or
    // bodies between runs can show up here.
    EXPECT_EQ(a, b);
}

}  // namespace
}  // namespace physics_test
