// Structure and synchronisation half of the physics world: registering components, building the
// Bullet objects, pushing transforms in before a step and pulling poses out after it.
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BulletConvert.h"

namespace engine {
using namespace physics_detail;

namespace {

// Bullet decides pairs through this callback alone, so layers and statics are judged here.
class PairFilter final : public btOverlapFilterCallback {
  public:
    // The filter holds only a reference, so the world must outlive it; the world owns it and
    // guarantees that.
    explicit PairFilter(const PhysicsWorld& w) : world_(w) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        const auto* a = static_cast<const btCollisionObject*>(p0->m_clientObject);
        const auto* b = static_cast<const btCollisionObject*>(p1->m_clientObject);
        const auto* ia = static_cast<const ObjectInfo*>(a->getUserPointer());
        const auto* ib = static_cast<const ObjectInfo*>(b->getUserPointer());
        // An object without an ObjectInfo pairs with nothing, so the user pointer has to be set
        // before the object is added.
        return ia && ib && world_.ShouldPair(*ia, *ib);
    }

  private:
    const PhysicsWorld& world_;
};

// Bullet's damping is the fraction of velocity lost per second; the usual engine drag divides
// the velocity by (1 + drag * dt) every step. Same decay at our fixed step.
float DampingFor(float drag, float dt) {
    // Zero drag means no damping, and a zero step would divide by zero in the exponent.
    if (drag <= 0 || dt <= 0) return 0;
    // Bullet multiplies velocity by (1 - damping)^dt per step. With drag 1 and dt 0.02 the damping
    // is 1 - 1.02^-50, about 0.63, and 0.37^0.02 brings back the wanted 1 / 1.02.
    return std::clamp(1.0f - std::pow(1.0f + dt * drag, -1.0f / dt), 0.0f, 1.0f);
}

// Gives 0 for a frozen axis and 1 for a free one; Bullet multiplies velocity changes by it.
// Constraints of 80 (16 + 64) give (0, 1, 0) for rotation.
btVector3 FreezeFactor(RigidbodyConstraints c, RigidbodyConstraints x, RigidbodyConstraints y,
                       RigidbodyConstraints z) {
    return {HasFlag(c, x) ? 0.0f : 1.0f, HasFlag(c, y) ? 0.0f : 1.0f, HasFlag(c, z) ? 0.0f : 1.0f};
}

// Speeds below which Bullet may put a body to sleep, linear here and angular in the next line.
constexpr float kSleepLinear = 0.2f;
constexpr float kSleepAngular = 0.2f;

}  // namespace

PhysicsWorld::PhysicsWorld() : filter_(std::make_unique<PairFilter>(*this)) {
    MakeBullet();
    // Until the first physics phase supplies a step, damping and pending accelerations are worked
    // out with the engine's configured one.
    if (Engine* e = Engine::TryCurrent()) fixedStep_ = e->time().fixedDeltaTime;
}

// The world goes first because it points at the other parts, which are then made again in the
// order they depend on each other. Callers must have taken their objects out beforehand.
void PhysicsWorld::MakeBullet() {
    world_.reset();
    solver_.reset();
    broadphase_.reset();
    dispatcher_.reset();
    // The configuration only holds pools and algorithm factories, empty again once the last
    // world's objects are out; making it afresh clears megabytes of pool for nothing.
    if (!config_) config_ = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher_ = std::make_unique<btCollisionDispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), config_.get());
    world_->setGravity(ToBt(gravity_));
    // The filter belongs to this class and survives the Bullet world, so it is hooked up again
    // each time. The same goes for gravity above.
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
}

// Takes everything still registered (objects kept across scenes, and the new scene's, not yet
// built) out of Bullet, makes a new world and lets the next sync build them into it.
void PhysicsWorld::StartFresh() {
    FreeDead();
    // freshPending_ stays set on this path, so the next Sync tries again.
    if (delivering_ || deadPending_) return;  // a contact pass still holds entries
    freshPending_ = false;
    // Joints keep their constraints: their frames hold the bodies' poses when they were made,
    // which a joint built again now would take from wherever the bodies sag or swing.
    for (auto& j : joints_)
        if (j->constraint) world_->removeConstraint(j->constraint.get());
    // Detaching has to happen while the old world still exists, since it wakes neighbours and
    // removes objects there.
    for (auto& c : colliders_) Detach(*c);
    for (auto& b : bodies_) {
        if (b->inWorld) world_->removeRigidBody(b->body.get());
        b->inWorld = false;
        // Set even for a body without solids, which no Detach would mark, so that RebuildStructure
        // puts it into the new world.
        b->shapeDirty = true;
        // A kinematic body's velocity only tells how it was last moved; one turned dynamic
        // since would otherwise keep it when the rebuild takes the new role as it is.
        if (b->kinematic) {
            b->body->setLinearVelocity(btVector3(0, 0, 0));
            b->body->setAngularVelocity(btVector3(0, 0, 0));
        }
    }
    // The touching pairs stay: those that touch in the new world go on as stays, not new enters.
    MakeBullet();
    // Constraints go in before their bodies do; the bodies follow when the next RebuildStructure
    // runs.
    for (auto& j : joints_)
        if (j->constraint) world_->addConstraint(j->constraint.get(), !j->enableCollision);
    structureDirty_ = orderDirty_ = true;
}

// Components can outlive the world, so their back pointers are cleared on the way. Constraints
// leave before the bodies they refer to.
PhysicsWorld::~PhysicsWorld() {
    for (auto& j : joints_) {
        if (j->constraint) world_->removeConstraint(j->constraint.get());
        if (j->joint) j->joint->world_ = nullptr, j->joint->entry_ = nullptr;
    }
    for (auto& c : colliders_) {
        if (c->object) world_->removeCollisionObject(c->object.get());
        if (c->collider) c->collider->world_ = nullptr, c->collider->entry_ = nullptr;
    }
    for (auto& b : bodies_) {
        if (b->inWorld) world_->removeRigidBody(b->body.get());
        if (b->rb) b->rb->world_ = nullptr, b->rb->entry_ = nullptr;
    }
    // Entries are freed in order of dependence: constraints refer to bodies, and bodies point at
    // shapes owned by collider entries.
    joints_.clear();
    bodies_.clear();
    colliders_.clear();
}

void PhysicsWorld::OnPhase(FramePhase phase, float dt) {
    // Manual mode skips contact delivery along with the step.
    if (!autoSimulation) return;
    if (phase == FramePhase::PhysicsStep) {
        // Stored before Sync, which uses it for damping and for pending angular acceleration.
        fixedStep_ = dt;
        Sync();
        Step(dt);
        WriteBack();
    } else if (phase == FramePhase::Contacts) {
        CollectContacts();
        Deliver();
    }
}

// ---- registration

void PhysicsWorld::Register(Rigidbody& rb) {
    // Entries live behind unique_ptr so their addresses stay put as the vectors grow; components,
    // Bullet user pointers and solids lists all hold raw pointers to them.
    auto e = std::make_unique<BodyEntry>();
    e->rb = &rb;
    e->id = rb.GetInstanceID();
    e->empty = std::make_unique<btEmptyShape>();
    // Mass 1 and the empty shape are placeholders. BuildBody sets the real shape, pose and mass
    // before the body enters Bullet.
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, e->empty.get(), btVector3(1, 1, 1));
    e->body = std::make_unique<btRigidBody>(info);
    e->body->setSleepingThresholds(kSleepLinear, kSleepAngular);
    e->info.kind = ObjectInfo::Body;
    e->info.owner = e.get();
    e->info.layer = rb.gameObject().layer;
    e->body->setUserPointer(&e->info);
    rb.world_ = this;
    rb.entry_ = e.get();
    bodies_.push_back(std::move(e));
    structureDirty_ = orderDirty_ = true;
}

// The entry is orphaned rather than freed, as Bullet, colliders and a contact pass may still point
// to it. FreeDead clears it up once nothing does.
void PhysicsWorld::Unregister(Rigidbody& rb) {
    if (rb.entry_) rb.entry_->rb = nullptr;
    rb.entry_ = nullptr;
    rb.world_ = nullptr;
    structureDirty_ = deadPending_ = orderDirty_ = true;
}

// No Bullet object is made yet; the owner depends on the hierarchy, which RebuildStructure looks
// up at the next Sync.
void PhysicsWorld::Register(Collider& c) {
    auto e = std::make_unique<ColliderEntry>();
    e->collider = &c;
    e->id = c.GetInstanceID();
    c.world_ = this;
    c.entry_ = e.get();
    colliders_.push_back(std::move(e));
    structureDirty_ = true;
}

void PhysicsWorld::Unregister(Collider& c) {
    if (c.entry_) c.entry_->collider = nullptr;
    c.entry_ = nullptr;
    c.world_ = nullptr;
    structureDirty_ = deadPending_ = true;
}

// Needs no dirty flag, because Sync polls each live joint anyway.
void PhysicsWorld::Register(Joint& j) {
    auto e = std::make_unique<JointEntry>();
    e->joint = &j;
    j.world_ = this;
    j.entry_ = e.get();
    joints_.push_back(std::move(e));
}

void PhysicsWorld::Unregister(Joint& j) {
    if (j.entry_) j.entry_->joint = nullptr;
    j.entry_ = nullptr;
    j.world_ = nullptr;
    // The structure flag is what makes the next Sync reach FreeDead, although no shape has
    // changed.
    deadPending_ = structureDirty_ = true;
}

// The nearest registered Rigidbody wins, starting at the collider's own object. One without an
// entry is passed over and the walk goes on upwards.
BodyEntry* PhysicsWorld::OwnerOf(const Collider& c) const {
    for (const GameObject* go = &c.gameObject(); go; go = go->parent())
        for (const auto& comp : go->components())
            if (auto* rb = ComponentCast<Rigidbody>(comp.get()); rb && rb->entry_)
                return rb->entry_;
    return nullptr;
}

// The cached owner is good only while the structure is clean; otherwise the hierarchy is searched,
// so the answer is right even before the next Sync.
Rigidbody* PhysicsWorld::AttachedBody(const Collider& c) const {
    if (c.entry_ && c.entry_->attached && !structureDirty_)
        return c.entry_->owner ? c.entry_->owner->rb : nullptr;
    BodyEntry* b = OwnerOf(c);
    return b ? b->rb : nullptr;
}

// ---- structure

void PhysicsWorld::RebuildStructure() {
    structureDirty_ = false;
    FreeDead();
    for (auto& e : colliders_) {
        if (!e->collider) continue;
        BodyEntry* owner = OwnerOf(*e->collider);
        // Only a collider that is new, has changed owner or has switched between trigger and solid
        // is attached again.
        if (e->attached && owner == e->owner && e->collider->isTrigger == e->trigger) continue;
        Detach(*e);
        Attach(*e, owner);
    }
    for (auto& b : bodies_)
        if (b->rb && b->shapeDirty) BuildBody(*b);
    orderDirty_ = true;
}

// Works in two halves: dead things leave Bullet at once, but their entries are erased only when no
// contact pass is running. The first half may run again for the same entries, since it skips what
// is already out.
void PhysicsWorld::FreeDead() {
    if (!deadPending_) return;
    for (auto& b : bodies_) {
        if (b->rb || !b->inWorld) continue;
        // These colliders may be alive though their body is not. Once detached, they find their
        // new owner, or none, when RebuildStructure goes on.
        for (auto& c : colliders_)
            if (c->owner == b.get()) Detach(*c);
        // The constraints must go while the body they refer to is still there.
        DropJointsOf(b->body.get());
        RemoveBody(*b);
    }
    for (auto& c : colliders_)
        if (!c->collider) Detach(*c);
    for (auto& j : joints_)
        if (!j->joint && j->constraint) {
            world_->removeConstraint(j->constraint.get());
            j->constraint.reset();
        }
    // A contact pass in progress still holds entries; they go at the next sync.
    if (delivering_) return;
    // Pairs hold raw pointers to collider entries, so they are dropped before the entries
    // themselves.
    std::erase_if(pairs_, [](const Pair& p) { return !p.a->collider || !p.b->collider; });
    std::erase_if(colliders_, [](const auto& c) { return !c->collider; });
    std::erase_if(bodies_, [](const auto& b) { return !b->rb; });
    std::erase_if(joints_, [](const auto& j) { return !j->joint; });
    // Holds raw body pointers as well; WriteBack fills it again.
    writeOrder_.clear();
    orderDirty_ = true;
    deadPending_ = false;
}

// Does nothing for an entry that is not attached. The owner is cleared at the end, so callers that
// attach again must save it first.
void PhysicsWorld::Detach(ColliderEntry& e) {
    if (!e.attached) return;
    if (e.object) {
        // Has to come before the removal, which discards the contact manifolds that tell who was
        // touching.
        WakeNeighbours(*e.object);
        world_->removeCollisionObject(e.object.get());
        e.object.reset();
    }
    if (e.owner && !e.trigger) {
        std::erase(e.owner->solids, &e);
        e.owner->shapeDirty = true;
        // The body or its compound still points at this shape, so it is parked with the owner
        // until BuildBody has switched to the new one.
        if (e.btShape) e.owner->retired.push_back(std::move(e.btShape));
    }
    e.btShape.reset();
    e.owner = nullptr;
    e.attached = false;
}

// A solid under a body only joins that body's list and waits for BuildBody; a static solid or a
// trigger gets its own Bullet object immediately.
void PhysicsWorld::Attach(ColliderEntry& e, BodyEntry* owner) {
    const Collider& c = *e.collider;
    const Transform& t = c.transform();
    e.shape = c.shape();
    // Scale is baked into the shape, so it is remembered for the polls to compare.
    e.scale = t.lossyScale();
    e.trigger = c.isTrigger;
    e.owner = owner;
    e.attached = true;
    e.version = t.version();
    e.btShape = MakeShape(e.shape, e.scale);
    e.info.layer = c.gameObject().layer;
    e.info.owner = owner;
    e.info.collider = &e;
    if (!e.trigger && owner) {
        e.info.kind = ObjectInfo::Body;
        auto& s = owner->solids;
        // Sorting by id makes the compound's child order independent of the order of registration.
        s.insert(std::upper_bound(
                     s.begin(), s.end(), &e,
                     [](const ColliderEntry* x, const ColliderEntry* y) { return x->id < y->id; }),
                 &e);
        owner->shapeDirty = true;
        return;
    }
    const btTransform pose = ColliderPose(c, e.shape);
    if (!e.trigger) {
        e.info.kind = ObjectInfo::StaticSolid;
        // Mass 0 makes the body static for Bullet.
        btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, e.btShape.get());
        auto body = std::make_unique<btRigidBody>(info);
        body->setWorldTransform(pose);
        body->setUserPointer(&e.info);
        world_->addRigidBody(body.get());
        e.object = std::move(body);
    } else {
        e.info.kind = ObjectInfo::Trigger;
        auto o = std::make_unique<btCollisionObject>();
        o->setCollisionShape(e.btShape.get());
        o->setWorldTransform(pose);
        // A trigger under a body moves with it and is flagged kinematic; one without an owner
        // counts as static. Neither pushes anything.
        o->setCollisionFlags(
            btCollisionObject::CF_NO_CONTACT_RESPONSE |
            (owner ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT));
        // Triggers never sleep, so a body resting inside one keeps its pair.
        o->setActivationState(DISABLE_DEACTIVATION);
        o->setUserPointer(&e.info);
        world_->addCollisionObject(o.get());
        e.object = std::move(o);
    }
}

// Takes the body out, gives it the current solids and pose, and puts it back. The shape is set
// before ApplyBodyFields, which derives inertia from it, and the fields before AddBody, as entry
// fixes the body's role.
void PhysicsWorld::BuildBody(BodyEntry& b) {
    b.shapeDirty = false;
    if (b.inWorld) RemoveBody(b);
    const Transform::WorldPose w = b.rb->transform().worldPose();
    b.position = w.position;
    b.rotation = w.rotation;
    // Recording the version keeps the next PollBody from taking this pose for a teleport.
    b.version = w.version;
    b.depth = w.depth;
    const btTransform pose = Pose(b.position, b.rotation);
    const btTransform inverse = pose.inverse();

    // Keeps the former compound alive until the body has let go of it; it is freed on return.
    std::unique_ptr<btCompoundShape> old = std::move(b.compound);
    btCollisionShape* shape = b.empty.get();
    const GameObject& own = b.rb->gameObject();
    if (b.solids.size() == 1 && &b.solids[0]->collider->gameObject() == &own &&
        b.solids[0]->shape.center == Vector3::zero()) {
        // The common case needs no compound, which keeps Bullet on its direct algorithms.
        shape = b.solids[0]->btShape.get();
        b.solids[0]->local.setIdentity();
    } else if (!b.solids.empty()) {
        // Above eight children the compound gets a bounding-box tree; for fewer, checking them one
        // by one will do.
        b.compound = std::make_unique<btCompoundShape>(b.solids.size() > 8);
        for (ColliderEntry* s : b.solids) {
            s->local = inverse * ColliderPose(*s->collider, s->shape);
            b.compound->addChildShape(s->local, s->btShape.get());
        }
        shape = b.compound.get();
    }
    b.body->setCollisionShape(shape);
    b.body->setWorldTransform(pose);
    // Matching both poses keeps Bullet from reading a kinematic body's placement as movement.
    b.body->setInterpolationWorldTransform(pose);
    ApplyBodyFields(b, true);
    AddBody(b);
    // Nothing points at the replaced shapes any more, so they can be freed.
    b.retired.clear();
    orderDirty_ = true;
}

void PhysicsWorld::WakeNeighbours(const btCollisionObject& o) {
    // Bullet leaves sleeping bodies hanging in the air when what held them goes away, and
    // kinematic moves do not travel along joints; wake them by hand.
    if (const btRigidBody* body = btRigidBody::upcast(&o)) {
        // Both ends are woken, so the body itself is included.
        for (int i = 0; i < body->getNumConstraintRefs(); ++i) {
            btTypedConstraint* c = const_cast<btRigidBody*>(body)->getConstraintRef(i);
            c->getRigidBodyA().activate(true);
            c->getRigidBodyB().activate(true);
        }
    }
    for (int i = 0; i < dispatcher_->getNumManifolds(); ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        // A manifold without contacts means that only the boxes overlap, so nothing rests on the
        // object.
        if (m->getNumContacts() == 0) continue;
        if (m->getBody0() == &o) const_cast<btCollisionObject*>(m->getBody1())->activate(true);
        if (m->getBody1() == &o) const_cast<btCollisionObject*>(m->getBody0())->activate(true);
    }
}

void PhysicsWorld::AddBody(BodyEntry& b) {
    if (b.inWorld) return;
    world_->addRigidBody(b.body.get());
    b.inWorld = true;
}

// Neighbours are woken while the contacts still exist.
void PhysicsWorld::RemoveBody(BodyEntry& b) {
    if (!b.inWorld) return;
    WakeNeighbours(*b.body);
    world_->removeRigidBody(b.body.get());
    b.inWorld = false;
}

// Leaving and entering discards the object's pairs, so the filter judges them anew. Static solids
// are rigid bodies here and take the first branch; triggers take the second.
void PhysicsWorld::Readd(btCollisionObject& o) {
    if (auto* body = btRigidBody::upcast(&o)) {
        world_->removeRigidBody(body);
        world_->addRigidBody(body);
    } else {
        world_->removeCollisionObject(&o);
        world_->addCollisionObject(&o);
    }
}

// Compares each field with the copy last given to Bullet and passes on only the differences.
// BuildBody forces all of them, while the body is out of the world.
void PhysicsWorld::ApplyBodyFields(BodyEntry& b, bool force) {
    const Rigidbody& rb = *b.rb;
    btRigidBody& body = *b.body;
    const bool kinematicChanged = force || rb.isKinematic != b.kinematic;
    if (kinematicChanged || rb.mass != b.mass) {
        // Bullet fixes an object's static / dynamic role when it enters the world.
        const bool readd = b.inWorld && kinematicChanged;
        if (readd) RemoveBody(b);
        b.kinematic = rb.isKinematic;
        b.mass = rb.mass;
        if (b.kinematic) {
            body.setCollisionFlags(body.getCollisionFlags() |
                                   btCollisionObject::CF_KINEMATIC_OBJECT);
            // Bullet wants zero mass for a body that no force may move.
            body.setMassProps(0, btVector3(0, 0, 0));
            body.setActivationState(DISABLE_DEACTIVATION);
        } else {
            body.setCollisionFlags(body.getCollisionFlags() &
                                   ~btCollisionObject::CF_KINEMATIC_OBJECT);
            // Zero mass would make the body static in Bullet, so a tiny one stands in.
            const float m = std::max(rb.mass, 1e-4f);
            btVector3 inertia(0, 0, 0);
            if (b.solids.empty()) {
                // Without solids there is no volume to derive inertia from; a mass of 5 gives 0.5
                // about each axis.
                inertia = btVector3(1, 1, 1) * (m * 0.1f);
            } else {
                body.getCollisionShape()->calculateLocalInertia(m, inertia);
            }
            body.setMassProps(m, inertia);
            // Only a live change of role starts from rest; a forced rebuild keeps the body's
            // motion.
            if (kinematicChanged && !force) {
                body.setLinearVelocity(btVector3(0, 0, 0));
                body.setAngularVelocity(btVector3(0, 0, 0));
            }
            // The plain setter will not leave DISABLE_DEACTIVATION, which the kinematic branch
            // sets.
            body.forceActivationState(ACTIVE_TAG);
            body.setDeactivationTime(0);
        }
        body.updateInertiaTensor();
        if (readd) AddBody(b);
        // The write order lists only bodies that are not kinematic.
        orderDirty_ = true;
    }
    if (force || rb.drag != b.drag || rb.angularDrag != b.angularDrag) {
        b.drag = rb.drag;
        b.angularDrag = rb.angularDrag;
        body.setDamping(DampingFor(rb.drag, fixedStep_), DampingFor(rb.angularDrag, fixedStep_));
    }
    if (force || rb.constraints != b.constraints) {
        b.constraints = rb.constraints;
        using C = RigidbodyConstraints;
        const RigidbodyConstraints c = rb.constraints;
        body.setLinearFactor(
            FreezeFactor(c, C::FreezePositionX, C::FreezePositionY, C::FreezePositionZ));
        body.setAngularFactor(
            FreezeFactor(c, C::FreezeRotationX, C::FreezeRotationY, C::FreezeRotationZ));
        // The implicit gyroscopic term ignores the angular factor and would leak rotation
        // into frozen axes.
        int flags = body.getFlags();
        // HasFlag is true for any shared bit, so a single frozen rotation axis is enough to switch
        // the term off.
        if (HasFlag(c, C::FreezeRotation))
            flags &= ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
        else
            flags |= BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY;
        body.setFlags(flags);
        // A sleeping body may have been held up only by the axis just released.
        if (!b.kinematic) body.activate(true);
    }
    if (force || kinematicChanged || rb.useGravity != b.useGravity) {
        b.useGravity = rb.useGravity;
        if (rb.useGravity) {
            body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            body.setGravity(ToBt(gravity_));
        } else {
            // Without the flag, Bullet would give the body the world's gravity again whenever it
            // is added.
            body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
            body.setGravity(btVector3(0, 0, 0));
        }
    }
}

// ---- per step

void PhysicsWorld::Sync() {
    if (freshPending_) StartFresh();
    if (structureDirty_) RebuildStructure();
    for (size_t i = 0; i < bodies_.size(); ++i)
        if (bodies_[i]->rb) PollBody(*bodies_[i], fixedStep_);
    for (size_t i = 0; i < colliders_.size(); ++i)
        if (colliders_[i]->collider && colliders_[i]->attached) PollCollider(*colliders_[i]);
    // PollCollider only flags a switched trigger or a new owner; the move is made here, before the
    // step or query goes on.
    if (structureDirty_) RebuildStructure();
    for (size_t i = 0; i < joints_.size(); ++i)
        if (joints_[i]->joint) PollJoint(*joints_[i]);
}

void PhysicsWorld::PollBody(BodyEntry& b, float dt) {
    Rigidbody& rb = *b.rb;
    ApplyBodyFields(b, false);
    GameObject& go = rb.gameObject();
    if (go.layer != b.info.layer) {
        b.info.layer = go.layer;
        // Re-entering the broadphase makes Bullet ask the pair filter again.
        if (b.inWorld) {
            RemoveBody(b);
            AddBody(b);
        }
    }
    const Transform& t = rb.transform();
    const uint64_t v = t.version();
    // The version spares untouched bodies the cost of working out a world pose.
    if (v != b.version) {
        b.version = v;
        const Transform::WorldPose w = t.worldPose();
        if (w.depth != b.depth) b.depth = w.depth, orderDirty_ = true;
        // Solids on the body's own object follow its pose; only their scale needs a check.
        for (size_t i = 0; i < b.solids.size(); ++i) {
            ColliderEntry* s = b.solids[i];
            if (s->collider && &s->collider->gameObject() == &go && s->scale != w.lossyScale) {
                Detach(*s);
                Attach(*s, &b);
                // The increment wraps this to 0 and the scan restarts. It ends because Attach
                // stores the new scale, so the entry matches the next time.
                i = static_cast<size_t>(-1);  // the list was re-sorted
            }
        }
        const Vector3 p = w.position;
        const Quaternion q = w.rotation;
        // The version also changes for scale alone, which must not count as a teleport.
        if (p != b.position || q != b.rotation) {
            b.position = p;
            b.rotation = q;
            const btTransform pose = Pose(p, q);
            if (b.kinematic) {
                // Bullet turns the move into the body's velocity for this step.
                b.body->setWorldTransform(pose);
                if (b.body->getNumConstraintRefs() > 0) WakeNeighbours(*b.body);
            } else {
                // Both poses are set so the jump is not blended from the old place, and the body
                // is woken to react to its new surroundings.
                b.body->setWorldTransform(pose);
                b.body->setInterpolationWorldTransform(pose);
                b.body->activate(true);
            }
        }
    }
    if (b.shapeDirty) BuildBody(b);
    if (!b.kinematic && b.pendingAngularAcceleration != Vector3::zero()) {
        // An acceleration of 10 over a step of 0.02 adds 0.2 to the angular velocity; a frozen
        // axis has factor 0 and gets nothing.
        const btVector3 dw = ToBt(b.pendingAngularAcceleration * dt) * b.body->getAngularFactor();
        b.body->setAngularVelocity(b.body->getAngularVelocity() + dw);
        b.body->activate(true);
    }
    // Cleared for kinematic bodies too, so nothing builds up until they turn dynamic. The first
    // Sync to come applies it, even one caused by a query.
    b.pendingAngularAcceleration = Vector3::zero();
}

void PhysicsWorld::PollCollider(ColliderEntry& e) {
    Collider& c = *e.collider;
    if (c.isTrigger != e.trigger) {
        structureDirty_ = true;
        return;
    }
    const ColliderShape s = c.shape();
    // For these solids PollBody already handles pose and scale, which leaves only the shape's own
    // fields to compare.
    const bool onBodyObject =
        e.owner && !e.trigger && e.owner->rb && &c.gameObject() == &e.owner->rb->gameObject();
    if (onBodyObject) {
        if (!(s == e.shape)) {
            // Saved because Detach clears it.
            BodyEntry* owner = e.owner;
            Detach(e);
            Attach(e, owner);
            BuildBody(*owner);
        }
        return;
    }
    const Transform& t = c.transform();
    const uint64_t v = t.version();
    const int layer = c.gameObject().layer;
    if (s == e.shape && v == e.version && layer == e.info.layer) return;
    // The walk up the hierarchy is made only when the transform has changed.
    if (v != e.version && OwnerOf(c) != e.owner) {
        structureDirty_ = true;  // re-parented onto another body or off one
        return;
    }
    e.version = v;
    const Vector3 scale = t.lossyScale();
    if (!(s == e.shape) || scale != e.scale) {
        BodyEntry* owner = e.owner;
        Detach(e);
        Attach(e, owner);
        // Rebuilt at once, since the body polls of this Sync are already over.
        if (owner && !e.trigger) BuildBody(*owner);
        return;
    }
    // Triggers and static solids are moved directly. Past this block the entry is a solid under a
    // body, so its owner is set.
    if (e.object) {
        const btTransform pose = ColliderPose(c, s);
        e.object->setWorldTransform(pose);
        e.object->setInterpolationWorldTransform(pose);
        if (layer != e.info.layer) {
            e.info.layer = layer;
            Readd(*e.object);
        }
        return;
    }
    // A solid on a child object of its body: keep its offset in the compound current.
    BodyEntry& b = *e.owner;
    e.info.layer = layer;
    if (!b.compound) return;
    // The collider's pose as seen from the body, the same form BuildBody stores.
    const btTransform local = Pose(b.position, b.rotation).inverse() * ColliderPose(c, s);
    // Moving the body changes the child's version too, yet the offset comes out equal up to
    // rounding. Shifts under 0.00001 are ignored, and the outer fabs accepts q and -q as the same
    // rotation.
    if ((local.getOrigin() - e.local.getOrigin()).length2() < 1e-10f &&
        std::fabs(std::fabs(local.getRotation().dot(e.local.getRotation())) - 1) < 1e-7f)
        return;
    e.local = local;
    // The position in solids is also the child's index in the compound.
    const auto it = std::find(b.solids.begin(), b.solids.end(), &e);
    if (it != b.solids.end())
        b.compound->updateChildTransform(static_cast<int>(it - b.solids.begin()), local);
}

void PhysicsWorld::Step(float dt) {
    if (dt <= 0) return;
    // Passing dt as the substep length too makes Bullet take one step of exactly that size instead
    // of its default 1/60.
    world_->stepSimulation(dt, 1, dt);
}

void PhysicsWorld::WriteBack() {
    if (orderDirty_) {
        writeOrder_.clear();
        for (auto& b : bodies_)
            if (b->rb && !b->kinematic) writeOrder_.push_back(b.get());
        // Parents are written before children, because moving a parent carries its children along
        // and would spoil a pose already written. Ids settle ties, so the order is repeatable.
        std::sort(writeOrder_.begin(), writeOrder_.end(), [](BodyEntry* x, BodyEntry* y) {
            return x->depth != y->depth ? x->depth < y->depth : x->id < y->id;
        });
        orderDirty_ = false;
    }
    for (BodyEntry* b : writeOrder_) {
        if (!b->rb || b->kinematic || !b->inWorld) continue;
        btRigidBody& body = *b->body;
        // A sleeping body has not moved, so its transform and version are left as they are.
        if (!body.isActive()) continue;
        const btVector3 w = body.getAngularVelocity();
        const float maxW = std::max(0.0f, b->rb->maxAngularVelocity);
        // A spin of 10 with a limit of 7 is scaled by 0.7, keeping its axis. The strict comparison
        // means w is not zero here, so the division holds even for a limit of 0.
        if (w.length2() > maxW * maxW) body.setAngularVelocity(w * (maxW / w.length()));
        const btTransform& pose = body.getWorldTransform();
        // Remember what the transform now reads, so only someone else's change teleports.
        const Transform::WorldPose now =
            b->rb->transform().SetWorldPose(FromBt(pose.getOrigin()), FromBt(pose.getRotation()));
        b->position = now.position;
        b->rotation = now.rotation;
        b->version = now.version;
    }
}

}  // namespace engine
