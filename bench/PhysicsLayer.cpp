// Two ragdoll fighters of 20 jointed pieces on a ground plus 200 free boxes, stepped 600 times:
// once through the engine's physics layer (scene graph, transform sync, contact callbacks) and
// once in a bare Bullet world holding the same bodies. The layer's cost is the ratio of the two.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

using namespace engine;

namespace {

// 600 steps of 0.02 s make 12 simulated seconds in each iteration; both benchmarks take these two
// constants, so their times compare directly.
constexpr int kSteps = 600;
constexpr float kDt = 0.02f;
// kSegment is a limb piece's full length with its round caps: 0.5 in all, of which 0.5 - 2 * 0.1 =
// 0.3 is the straight part.
constexpr float kSegment = 0.5f, kRadius = 0.1f;

// One piece of the shared layout: a torso box or a capsule along X or Z, hanging on `parent`.
struct Piece {
    Vector3 position;
    int axis;        // -1 torso box, 0 capsule along X, 2 along Z
    // A parent stands earlier in the list than its children, so its body already exists when the
    // child's joint is made.
    int parent;      // index into the layout, -1 for the torso
    Vector3 anchor;  // joint anchor in the piece's local frame
    Vector3 jointAxis;
};

// Gives 1 torso and 5 + 5 + 5 + 4 limb pieces, 20 in all, none of them rotated. Each limb is a
// chain whose first piece hangs on the torso at index 0 and each later one on the piece before it.
std::vector<Piece> RagdollLayout(Vector3 at) {
    std::vector<Piece> pieces{{at, -1, -1, {}, {}}};
    const Vector3 dirs[4] = {{1, 0, 0}, {-1, 0, 0}, {0, 0, 1}, {0, 0, -1}};
    const int lengths[4] = {5, 5, 5, 4};
    for (int limb = 0; limb < 4; ++limb) {
        const Vector3 d = dirs[limb];
        int parent = 0;
        for (int i = 0; i < lengths[limb]; ++i) {
            // Centres lie at 0.75, 1.25, 1.75 and so on from the torso's, so the first piece spans
            // 0.5 to 1.0 and its neighbours meet end to end.
            const float out = 0.5f + kSegment * 0.5f + kSegment * static_cast<float>(i);
            // The anchor is the piece's inner end: on the +X limb the first centre is at 0.75 and
            // the anchor at -0.25, which puts the joint at 0.5. The joint axis runs along the
            // limb.
            pieces.push_back({at + d * out, d.x != 0 ? 0 : 2, parent, d * (-kSegment * 0.5f), d});
            parent = static_cast<int>(pieces.size()) - 1;
        }
    }
    return pieces;
}

// A grid of 20 columns, 5 rows and 2 layers. Box 137 has column 17, row 1 and layer 1, so it sits
// at (7.15, 1.1, 4.2). The spacing is wider than the 0.5 box edge in every direction, so no two
// boxes overlap at the start.
std::vector<Vector3> BoxLayout() {
    std::vector<Vector3> out;
    for (int i = 0; i < 200; ++i)
        out.push_back({-9.0f + static_cast<float>(i % 20) * 0.95f,
                       0.5f + static_cast<float>(i / 100) * 0.6f,
                       3.0f + static_cast<float>((i / 20) % 5) * 1.2f});
    return out;
}

// ---- through the engine

struct LayerScene {
    LayerScene() {
        GameObject* ground = GameObject::Create("Ground");
        // The ground is 1 thick, so a centre at -0.5 puts its top at y = 0. It gets no Rigidbody;
        // the bare scene matches that with mass 0.
        ground->transform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->size = {40, 1, 40};
        // Limbs along X reach 0.5 + 5 * 0.5 = 3 from the torso's centre, so the two ragdolls' tips
        // start out meeting at x = 0.
        for (float x : {-3.0f, 3.0f}) {
            const std::vector<Piece> layout = RagdollLayout({x, 2, -3});
            std::vector<Rigidbody*> bodies;
            for (const Piece& p : layout) {
                GameObject* go = GameObject::Create("Piece");
                go->transform().SetPosition(p.position);
                if (p.axis < 0) {
                    go->AddComponent<BoxCollider>()->size = {1, 1, 0.5f};
                } else {
                    auto* c = go->AddComponent<CapsuleCollider>();
                    c->radius = kRadius;
                    c->height = kSegment;
                    c->direction = p.axis;
                }
                // Every piece adds one body, the torso included, which keeps `bodies` in step with
                // the layout so that p.parent can index it.
                bodies.push_back(go->AddComponent<Rigidbody>());
                if (p.parent >= 0) {
                    auto* j = go->AddComponent<CharacterJoint>();
                    j->anchor = p.anchor;
                    j->axis = p.jointAxis;
                    j->connectedBody = bodies[p.parent];
                }
            }
        }
        for (Vector3 p : BoxLayout()) {
            GameObject* go = GameObject::Create("Box");
            go->transform().SetPosition(p);
            go->AddComponent<BoxCollider>()->size = {0.5f, 0.5f, 0.5f};
            go->AddComponent<Rigidbody>();
        }
    }
    // As a member it is constructed before the constructor's body runs, so the engine exists by
    // the time the first GameObject is created.
    Engine engine;
};

// Each iteration starts from a newly built scene, because the steps leave the bodies moved.
// Building and destroying it happen with the timer paused.
void BM_Layer(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<LayerScene>();
        Physics::SyncTransforms();  // builds the Bullet objects outside the timed steps
        state.ResumeTiming();
        for (int i = 0; i < kSteps; ++i) scene->engine.Tick(kDt);
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
}

// ---- bare Bullet, same bodies and settings as the layer gives them

struct BareScene {
    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btRigidBody>> bodies;
    std::vector<std::unique_ptr<btTypedConstraint>> joints;

    // Makes a body and puts it in the world; mass 0 makes it static. `bodies` owns the result, and
    // the returned pointer stays good as the vector grows because only the unique_ptrs move. The
    // shape is not owned by the body and must outlive it.
    btRigidBody* Add(btCollisionShape* shape, float mass, Vector3 p) {
        btVector3 inertia(0, 0, 0);
        if (mass > 0) shape->calculateLocalInertia(mass, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        auto body = std::make_unique<btRigidBody>(info);
        // The transform has to be set before addRigidBody, which computes the body's broadphase
        // box from it.
        body->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
        body->setSleepingThresholds(0.2f, 0.2f);
        // angularDrag 0.05 at 0.02 s, as the layer converts it.
        body->setDamping(0, 1.0f - std::pow(1.0f + kDt * 0.05f, -1.0f / kDt));
        world.addRigidBody(body.get());
        bodies.push_back(std::move(body));
        return bodies.back().get();
    }

    BareScene() {
        world.setGravity(btVector3(0, -9.81f, 0));
        // Bullet takes half extents: (20, 0.5, 20) is the layer's 40 x 1 x 40 ground.
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(20, 0.5f, 20)));
        Add(shapes.back().get(), 0, {0, -0.5f, 0});
        constexpr float kRad = 0.01745329252f;
        for (float x : {-3.0f, 3.0f}) {
            const std::vector<Piece> layout = RagdollLayout({x, 2, -3});
            std::vector<btRigidBody*> made;
            for (const Piece& p : layout) {
                if (p.axis < 0) {
                    shapes.push_back(std::make_unique<btBoxShape>(btVector3(0.5f, 0.5f, 0.25f)));
                } else if (p.axis == 0) {
                    // Bullet's capsule height leaves out the caps, so 0.3 is passed for a piece
                    // 0.5 long.
                    shapes.push_back(
                        std::make_unique<btCapsuleShapeX>(kRadius, kSegment - 2 * kRadius));
                } else {
                    shapes.push_back(
                        std::make_unique<btCapsuleShapeZ>(kRadius, kSegment - 2 * kRadius));
                }
                btRigidBody* body = Add(shapes.back().get(), 1, p.position);
                made.push_back(body);
                if (p.parent < 0) continue;
                const btVector3 ax(p.jointAxis.x, p.jointAxis.y, p.jointAxis.z);
                btVector3 y(0, 1, 0);
                // The columns of the basis are the limb axis, up and their cross product, which
                // makes X the twist axis. It needs a horizontal limb axis: one along Y would give
                // a zero cross product. For the +Z limb z comes out as (-1, 0, 0).
                const btVector3 z = ax.cross(y);
                const btMatrix3x3 basis(ax.x(), y.x(), z.x(), ax.y(), y.y(), z.y(), ax.z(), y.z(),
                                        z.z());
                const btTransform frameA(basis, btVector3(p.anchor.x, p.anchor.y, p.anchor.z));
                btRigidBody* parent = made[p.parent];
                // The same joint frame seen from the parent, so the joint starts with no error to
                // correct.
                const btTransform frameB =
                    parent->getWorldTransform().inverse() * body->getWorldTransform() * frameA;
                auto c = std::make_unique<btGeneric6DofSpring2Constraint>(*body, *parent, frameA,
                                                                          frameB);
                // Equal lower and upper limits lock all three translations, leaving a ball joint
                // with limited angles.
                c->setLinearLowerLimit(btVector3(0, 0, 0));
                c->setLinearUpperLimit(btVector3(0, 0, 0));
                c->setAngularLowerLimit(btVector3(-20, -40, -40) * kRad);
                c->setAngularUpperLimit(btVector3(70, 40, 40) * kRad);
                // True turns off collision between the two linked bodies, which touch at the joint
                // and would otherwise push against it.
                world.addConstraint(c.get(), true);
                joints.push_back(std::move(c));
            }
        }
        // All 200 boxes share this one shape.
        shapes.push_back(std::make_unique<btBoxShape>(btVector3(0.25f, 0.25f, 0.25f)));
        btCollisionShape* box = shapes.back().get();
        for (Vector3 p : BoxLayout()) Add(box, 1, p);
    }
    // The members are destroyed in reverse order, bodies before the world, and the world holds raw
    // pointers to them. Joints go first, since they refer to bodies.
    ~BareScene() {
        for (auto& j : joints) world.removeConstraint(j.get());
        for (auto& b : bodies) world.removeRigidBody(b.get());
    }
};

void BM_BareBullet(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<BareScene>();
        state.ResumeTiming();
        // With the fixed step equal to the frame time and at most one substep, each call advances
        // exactly one step, without interpolation.
        for (int i = 0; i < kSteps; ++i) scene->world.stepSimulation(kDt, 1, kDt);
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
}

}  // namespace

BENCHMARK(BM_Layer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareBullet)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
