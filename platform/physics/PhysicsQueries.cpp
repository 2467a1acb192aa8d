// Ray queries against the world and against single colliders, the world's settings and the
// Physics facade.
#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {
using namespace physics_detail;

namespace {

// Bullet loses precision on very long rays; nothing in a level is this far away.
constexpr float kMaxRayLength = 1e5f;

// One accepted ray result, kept in Bullet's terms until PhysicsWorld::Raycast has sorted the list
// and turns it into a RaycastHit. The normal is already in world space.
struct Hit {
    // Runs from 0 at the ray's start to 1 at its end; times the ray length it gives the distance.
    float fraction;
    ColliderEntry* entry;
    btVector3 normal;
};

// Filters in two stages: needsCollision drops objects by kind before their shapes are tested, and
// addSingleResult drops hits by layer once the exact collider is known. A body's solids may sit on
// child objects with other layers, so the layer cannot be judged from the body alone.
class RayCollector final : public btCollisionWorld::RayResultCallback {
  public:
    RayCollector(int mask, bool triggers, bool all) : mask_(mask), triggers_(triggers), all_(all) {}

    // Objects without an ObjectInfo are refused here, which is why addSingleResult can use the
    // pointer unchecked.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const auto* info = static_cast<const ObjectInfo*>(o->getUserPointer());
        return info && (triggers_ || info->kind != ObjectInfo::Trigger);
    }

    // Returning m_closestHitFraction unchanged discards a hit without shortening the ray, so
    // colliders behind a filtered one can still be found.
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        const auto* info = static_cast<const ObjectInfo*>(r.m_collisionObject->getUserPointer());
        ColliderEntry* e = nullptr;
        // Triggers and static solids are Bullet objects of their own and name their collider
        // directly; a body stands for a list of solids and needs the child index.
        if (info->kind != ObjectInfo::Body) {
            e = info->collider;
        } else if (info->owner && !info->owner->solids.empty()) {
            // Compound children report their index here.
            const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0;
            const auto& solids = info->owner->solids;
            // The order of solids matches the compound's children. An index outside the list falls
            // back to the first solid: 5 with three solids picks solids[0].
            e = solids[child >= 0 && static_cast<size_t>(child) < solids.size() ? child : 0];
        }
        if (!e || !e->collider) return m_closestHitFraction;
        // Bit n of the mask admits layer n, so a collider on layer 8 needs 256 in the mask; a mask
        // of -1 admits all 32 layers.
        if (!((mask_ >> e->collider->gameObject().layer) & 1)) return m_closestHitFraction;
        const btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                          : r.m_collisionObject->getWorldTransform().getBasis() *
                                                r.m_hitNormalLocal;
        // The closest fraction is left alone in this mode, so Bullet goes on testing the full
        // length and farther colliders are reported too.
        if (all_) {
            hits.push_back({r.m_hitFraction, e, n});
            return m_closestHitFraction;
        }
        if (hits.empty() || r.m_hitFraction < hits[0].fraction)
            hits.assign(1, {r.m_hitFraction, e, n});
        // Pulling the fraction in lets Bullet skip whatever lies beyond this hit.
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        return r.m_hitFraction;
    }

    std::vector<Hit> hits;

  private:
    int mask_;
    bool triggers_;
    bool all_;
};

PhysicsWorld& World() {
    return Engine::Current().Service<PhysicsWorld>();
}

}  // namespace

// A non-null all selects the mode that gathers every collider along the ray; otherwise only the
// nearest is sought. Both outputs are left untouched when the result is false.
bool PhysicsWorld::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                           bool hitTriggers, RaycastHit* first, std::vector<RaycastHit>* all) {
    const Vector3 dir = direction.normalized();
    // The negated comparison also turns away a NaN distance.
    if (dir == Vector3::zero() || !(maxDistance > 0)) return false;
    // Transforms may have changed since the last step, and the ray has to meet colliders where
    // they are now.
    Sync();
    // An infinite maxDistance is usable because it is cut to kMaxRayLength. Fractions refer to
    // this length, not to maxDistance.
    const float length = std::min(maxDistance, kMaxRayLength);
    const btVector3 from = ToBt(origin), to = ToBt(origin + dir * length);
    RayCollector collector(layerMask, hitTriggers, all != nullptr);
    world_->rayTest(from, to, collector);
    auto& hits = collector.hits;
    if (hits.empty()) return false;
    // Nearest first; equal fractions are ordered by id, so the result does not depend on the order
    // in which Bullet visits objects.
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        return a.fraction != b.fraction ? a.fraction < b.fraction : a.entry->id < b.entry->id;
    });
    auto toHit = [&](const Hit& h) {
        RaycastHit out;
        // A fraction of 0.25 on a ray of length 40 gives a distance of 10.
        out.distance = h.fraction * length;
        out.point = origin + dir * out.distance;
        out.normal = FromBt(h.normal).normalized();
        out.collider = h.entry->collider;
        out.rigidbody = h.entry->owner ? h.entry->owner->rb : nullptr;
        // The body's transform takes precedence, so a hit on a child collider reports the object
        // that carries the rigidbody.
        out.transform = out.rigidbody ? &out.rigidbody->transform() : &out.collider->transform();
        return out;
    };
    if (first) *first = toHit(hits[0]);
    if (all) {
        all->clear();
        for (const Hit& h : hits) {
            // Bullet may report one collider several times, for instance once per mesh triangle.
            // The list is sorted, so the entry kept is the nearest.
            const bool seen = std::any_of(all->begin(), all->end(), [&](const RaycastHit& x) {
                return x.collider == h.entry->collider;
            });
            if (!seen) all->push_back(toHit(h));
        }
    }
    return true;
}

// ---- single colliders, from their current transform (no world needed)

Bounds Collider::bounds() const {
    // A temporary shape is built from the component's present values, so this works for a collider
    // that is not registered and sees changes before any Sync.
    const ColliderShape s = shape();
    const auto btShape = MakeShape(s, transform().lossyScale());
    btVector3 lo, hi;
    btShape->getAabb(ColliderPose(*this, s), lo, hi);
    Bounds b;
    b.SetMinMax(FromBt(lo), FromBt(hi));
    return b;
}

// Tests this collider alone, with no layer or trigger filtering. The hit argument is written only
// on success.
bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    const Vector3 dir = ray.direction.normalized();
    if (dir == Vector3::zero() || !(maxDistance > 0)) return false;
    const ColliderShape s = shape();
    const auto btShape = MakeShape(s, transform().lossyScale());
    const btTransform pose = ColliderPose(*this, s);
    // A throwaway object that never enters a world; Bullet's single-object test needs one to
    // report against.
    btCollisionObject probe;
    probe.setCollisionShape(btShape.get());
    probe.setWorldTransform(pose);
    const float length = std::min(maxDistance, kMaxRayLength);
    const btVector3 from = ToBt(ray.origin), to = ToBt(ray.origin + dir * length);
    btCollisionWorld::ClosestRayResultCallback result(from, to);
    btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from),
                                    btTransform(btQuaternion::getIdentity(), to), &probe,
                                    btShape.get(), pose, result);
    if (!result.hasHit()) return false;
    hit.distance = result.m_closestHitFraction * length;
    hit.point = ray.origin + dir * hit.distance;
    hit.normal = FromBt(result.m_hitNormalWorld).normalized();
    hit.collider = const_cast<Collider*>(this);
    hit.rigidbody = attachedRigidbody();
    hit.transform = hit.rigidbody ? &hit.rigidbody->transform() : &hit.collider->transform();
    return true;
}

// ---- settings (the pair filter judges layers here)

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
    // The matrix has 32 rows of 32 bits; a larger index would run off the array and the shift.
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
    // An unchanged setting stops here, which saves putting every object back into the broadphase.
    if (LayersIgnored(a, b) == ignore) return;
    if (ignore) {
        // Both halves are written, since LayersIgnored reads only one: for layers 3 and 5, row 3
        // gets bit 5 and row 5 gets bit 3.
        ignored_[a] |= 1u << b;
        ignored_[b] |= 1u << a;
    } else {
        ignored_[a] &= ~(1u << b);
        ignored_[b] &= ~(1u << a);
    }
    // Existing pairs were admitted under the old matrix; let every object be judged again.
    for (auto& b2 : bodies_)
        if (b2->inWorld) Readd(*b2->body);
    // Only triggers and static solids have an object; a body's solids were covered with the body.
    for (auto& c : colliders_)
        if (c->object) Readd(*c->object);
}

bool PhysicsWorld::LayersIgnored(int a, int b) const {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
    return (ignored_[a] >> b) & 1u;
}

// The value is kept as well as passed on, because MakeBullet and ApplyBodyFields read it again for
// new worlds and rebuilt bodies.
void PhysicsWorld::SetGravity(Vector3 g) {
    gravity_ = g;
    world_->setGravity(ToBt(g));
    for (auto& b : bodies_)
        if (b->rb && b->useGravity && !b->kinematic) {
            // Bullet's own setGravity passes over sleeping bodies, so each is set and woken by
            // hand.
            b->body->setGravity(ToBt(g));
            b->body->activate(true);
        }
}

// PairFilter asks this when two objects' boxes begin to overlap, not on each step. A change in
// anything read here therefore takes effect only once the object re-enters the broadphase.
bool PhysicsWorld::ShouldPair(const ObjectInfo& a, const ObjectInfo& b) const {
    if (a.owner && a.owner == b.owner) return false;
    if (LayersIgnored(a.layer, b.layer)) return false;
    // A trigger pairs if either side belongs to a body, even a kinematic one; two ownerless
    // objects never pair.
    if (a.kind == ObjectInfo::Trigger || b.kind == ObjectInfo::Trigger)
        return a.owner != nullptr || b.owner != nullptr;
    const auto dynamic = [](const ObjectInfo& i) { return i.owner && !i.owner->kinematic; };
    // Solids need at least one side that can be pushed, so kinematic against static or kinematic
    // is dropped.
    return dynamic(a) || dynamic(b);
}

// ---- facade

bool Physics::Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld& w = World();
    // UseGlobal is resolved at the time of the query, so a changed setting applies to the next
    // ray.
    const bool hitTriggers = triggers == QueryTriggerInteraction::UseGlobal
                                 ? w.queriesHitTriggers
                                 : triggers == QueryTriggerInteraction::Collide;
    return w.Raycast(origin, direction, maxDistance, layerMask, hitTriggers, &hit, nullptr);
}

bool Physics::Raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    RaycastHit ignored;
    return Raycast(origin, direction, ignored, maxDistance, layerMask, triggers);
}

// Results come nearest first with one entry per collider; a miss gives an empty vector.
std::vector<RaycastHit> Physics::RaycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction triggers) {
    PhysicsWorld& w = World();
    const bool hitTriggers = triggers == QueryTriggerInteraction::UseGlobal
                                 ? w.queriesHitTriggers
                                 : triggers == QueryTriggerInteraction::Collide;
    std::vector<RaycastHit> out;
    w.Raycast(origin, direction, maxDistance, layerMask, hitTriggers, nullptr, &out);
    return out;
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    World().IgnoreLayerCollision(layer1, layer2, ignore);
}
bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    return World().LayersIgnored(layer1, layer2);
}
Vector3 Physics::gravity() {
    return World().gravity();
}
void Physics::SetGravity(Vector3 g) {
    World().SetGravity(g);
}
bool Physics::autoSimulation() {
    return World().autoSimulation;
}
// Switching this off stops both the step and contact delivery in OnPhase; queries still call Sync
// themselves.
void Physics::SetAutoSimulation(bool on) {
    World().autoSimulation = on;
}
bool Physics::queriesHitTriggers() {
    return World().queriesHitTriggers;
}
void Physics::SetQueriesHitTriggers(bool hit) {
    World().queriesHitTriggers = hit;
}
void Physics::SyncTransforms() {
    World().Sync();
}

}  // namespace engine
