#pragma once
// The engine service behind the 3D components: it owns the Bullet world and keeps it in step
// with the scene graph. Internal to platform/physics; game code uses the components and Physics.
//
// Each fixed step (FramePhase::PhysicsStep):
//   1 structural changes (components enabled, disabled, destroyed, re-parented) rebuild the
//     affected Bullet objects;
//   2 data fields are read back into Bullet; transforms whose world pose differs from what the
//     physics last wrote teleport their bodies (kinematic bodies are moved, so they get a
//     velocity); unchanged transforms are skipped by their version number;
//   3 one Bullet step of the fixed delta;
//   4 awake dynamic bodies write their poses to their transforms, parents before children.
// Then (FramePhase::Contacts) the dispatcher's manifolds are compared with the previous step's
// pairs and the enter / stay / exit callbacks go out, pairs ordered by collider instance id.
#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/EngineService.h"
#include "platform/math/Quaternion.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

namespace physics_detail {

struct BodyEntry;
struct ColliderEntry;

// User data of every Bullet collision object; the pair filter and the contact pass read it.
struct ObjectInfo {
    enum Kind : uint8_t { Body, StaticSolid, Trigger };
    Kind kind = Body;
    int layer = 0;
    BodyEntry* owner = nullptr;         // the body it belongs to or moves with
    ColliderEntry* collider = nullptr;  // the one collider of a StaticSolid or Trigger
};

struct ColliderEntry {
    Collider* collider = nullptr;  // null once unregistered; the entry lives on until purged
    uint64_t id = 0;               // the collider's instance id
    BodyEntry* owner = nullptr;
    bool attached = false;  // placed into Bullet (own object or owner's shape)
    bool trigger = false;   // as attached
    ColliderShape shape;    // as built
    Vector3 scale{1, 1, 1};
    btTransform local;  // in the owner's frame (solids of a body)
    uint64_t version = 0;
    std::unique_ptr<btCollisionShape> btShape;
    std::unique_ptr<btCollisionObject> object;  // StaticSolid (a btRigidBody) or Trigger
    ObjectInfo info;
    // Whether a behaviour other than the physics components sits on the collider's object or
    // its body's object, and where in each object's component list, checked again when either
    // list changes. Only those hear the contacts: the physics components never override them.
    struct {
        const void* bodyObject = nullptr;
        size_t count[2] = {~size_t{0}, 0};
        uint64_t lastId[2] = {0, 0};
        bool any = false;
        std::vector<uint32_t> at[2];
        // Set once no receiver took a Stay (collision, trigger): a receiver that never
        // overrode it stays marked. Kept with the list and for one hierarchy epoch, since a
        // receiver not yet awake may wake when an object is switched on.
        bool noStay[2] = {false, false};
        uint64_t noStayEpoch = 0;
    } listeners;
};

struct BodyEntry {
    Rigidbody* rb = nullptr;  // null once unregistered
    uint64_t id = 0;
    std::unique_ptr<btRigidBody> body;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btCollisionShape> empty;  // stands in while the body has no solid
    std::vector<ColliderEntry*> solids;       // compound child order
    // Shapes of detached solids; the compound may still point at them until it is rebuilt.
    std::vector<std::unique_ptr<btCollisionShape>> retired;
    ObjectInfo info;
    bool inWorld = false;
    bool shapeDirty = true;
    // Fields as last applied to Bullet.
    float mass = -1, drag = -1, angularDrag = -1;
    bool useGravity = true, kinematic = false;
    RigidbodyConstraints constraints = RigidbodyConstraints::None;
    // The world pose the physics last read or wrote, and the transform's version then.
    uint64_t version = 0;
    Vector3 position;
    Quaternion rotation;
    int depth = 0;
    Vector3 pendingAngularAcceleration;
};

struct JointEntry {
    Joint* joint = nullptr;
    Ref<Rigidbody> own;  // the body on the joint's object, looked up again once it is gone
    std::unique_ptr<btGeneric6DofSpring2Constraint> constraint;
    // What the constraint was built from; any difference rebuilds it.
    btRigidBody* bodyA = nullptr;
    btRigidBody* bodyB = nullptr;
    Rigidbody* connected = nullptr;
    float connectedMassScale = 1, massScale = 1;
    Vector3 anchor;
    bool enableCollision = false;
    JointLimits limits;
};

}  // namespace physics_detail

class PhysicsWorld final : public EngineService {
  public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    void OnPhase(FramePhase phase, float dt) override;
    unsigned Phases() const override {
        return PhaseBit(FramePhase::PhysicsStep) | PhaseBit(FramePhase::Contacts);
    }
    // The next level starts on a new Bullet world: its broadphase tree, pair cache and manifold
    // order would otherwise depend on every scene played before, and so would a fight.
    void OnSceneUnloading() override {
        freshPending_ = true;
        autoSimulation = true;
    }
    // The same at the next step, for a moment whose outcome must depend only on the scene as it
    // is, not on how it came to be so: a fight's start, after the shop's drags made, moved and
    // dropped objects.
    void StartFreshAtNextStep() { freshPending_ = true; }

    // ---- components
    void Register(Rigidbody& rb);
    void Unregister(Rigidbody& rb);
    void Register(Collider& c);
    void Unregister(Collider& c);
    void Register(Joint& j);
    void Unregister(Joint& j);
    Rigidbody* AttachedBody(const Collider& c) const;

    // Pushes structural changes and moved transforms into Bullet (before a step or a query).
    void Sync();

    // ---- queries; `all` collects every hit (one per collider), else only `first`.
    bool Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                 bool hitTriggers, RaycastHit* first, std::vector<RaycastHit>* all);

    // ---- settings
    void IgnoreLayerCollision(int a, int b, bool ignore);
    bool LayersIgnored(int a, int b) const;
    Vector3 gravity() const { return gravity_; }
    void SetGravity(Vector3 g);
    bool queriesHitTriggers = true;
    // Whether the fixed steps simulate and report contacts; switched off, the world stands
    // still until it is switched on again or the next scene loads.
    bool autoSimulation = true;

    // Whether Bullet should pair two objects at all (layers, statics, own triggers).
    bool ShouldPair(const physics_detail::ObjectInfo& a, const physics_detail::ObjectInfo& b) const;
    btDiscreteDynamicsWorld& bullet() { return *world_; }
    float fixedStep() const { return fixedStep_; }

    // Records of the contact pass (PhysicsContacts.cpp).
    struct Contact {
        Vector3 onA, onB;
        Vector3 normal;  // from b towards a
        float distance;
    };
    struct Pair {
        physics_detail::ColliderEntry* a;  // the lower instance id
        physics_detail::ColliderEntry* b;
        uint64_t ida, idb;
        bool trigger;
        bool awake;
    };
    struct Event {
        enum Kind { Enter, Stay, Exit } kind;
        Pair pair;
        uint32_t first, count;  // range of contact points
    };
    // A manifold's points for one pair, before it is known whether anyone listens: the whole
    // manifold when each side has one collider, else one point of a compound.
    struct PointRef {
        Pair pair;
        uint32_t order;  // manifold and point index: a stable tie-break
        bool swapped;    // the manifold's body 0 is the pair's b
        int point;       // -1 for every point of the manifold
        const btPersistentManifold* manifold;
    };

  private:
    void RebuildStructure();
    void StartFresh();
    void MakeBullet();
    physics_detail::BodyEntry* OwnerOf(const Collider& c) const;
    void Detach(physics_detail::ColliderEntry& e);
    void Attach(physics_detail::ColliderEntry& e, physics_detail::BodyEntry* owner);
    void BuildBody(physics_detail::BodyEntry& b);
    void ApplyBodyFields(physics_detail::BodyEntry& b, bool force);
    void AddBody(physics_detail::BodyEntry& b);
    void RemoveBody(physics_detail::BodyEntry& b);
    void PollCollider(physics_detail::ColliderEntry& e);
    void PollBody(physics_detail::BodyEntry& b, float dt);
    void PlaceOwnObject(physics_detail::ColliderEntry& e);
    void PollJoint(physics_detail::JointEntry& j);
    void BuildJoint(physics_detail::JointEntry& j);
    void DropJointsOf(const btRigidBody* body);
    void Readd(btCollisionObject& o);
    void WakeNeighbours(const btCollisionObject& o);
    void Step(float dt);
    void WriteBack();
    void FreeDead();
    void CollectContacts();
    void Deliver();
    bool Listens(physics_detail::ColliderEntry& e);

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<btOverlapFilterCallback> filter_;

    std::vector<std::unique_ptr<physics_detail::BodyEntry>> bodies_;
    std::vector<std::unique_ptr<physics_detail::ColliderEntry>> colliders_;
    std::vector<std::unique_ptr<physics_detail::JointEntry>> joints_;
    std::vector<physics_detail::BodyEntry*> writeOrder_;  // dynamic bodies, parents first
    bool structureDirty_ = false;
    bool orderDirty_ = true;
    bool deadPending_ = false;
    bool delivering_ = false;
    bool freshPending_ = false;

    std::vector<Pair> pairs_;  // touching after the last contact pass, sorted by ids
    // Scratch of the contact pass, kept to reuse its storage.
    std::vector<PointRef> refs_;
    std::vector<Pair> now_;
    std::vector<Event> events_;
    std::vector<Contact> points_;
    uint32_t ignored_[32] = {};
    Vector3 gravity_{0, -9.81f, 0};
    float fixedStep_ = 0.02f;
};

}  // namespace engine
