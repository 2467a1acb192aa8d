// Contact half of the physics world: turning the dispatcher's manifolds into enter / stay / exit
// callbacks. Pairs are keyed and ordered by the two colliders' instance ids, so the callback
// order depends only on creation order. Everything a callback may need is copied out of Bullet
// first: a callback that disables, destroys or queries cannot leave a dangling pointer behind.
#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collision.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {
using namespace physics_detail;

namespace {

ColliderEntry* ColliderOf(const ObjectInfo& info, int childIndex) {
    if (info.collider && info.kind != ObjectInfo::Body) return info.collider;
    const BodyEntry* b = info.owner;
    if (!b || b->solids.empty()) return nullptr;
    const size_t i = childIndex >= 0 && static_cast<size_t>(childIndex) < b->solids.size()
                         ? static_cast<size_t>(childIndex)
                         : 0;
    return b->solids[i];
}

bool KeyLess(const PhysicsWorld::Pair& x, const PhysicsWorld::Pair& y) {
    return x.ida != y.ida ? x.ida < y.ida : x.idb < y.idb;
}

struct Rec {
    PhysicsWorld::Pair pair;
    PhysicsWorld::Contact contact;
};

// Calls `call` on every awake behaviour of the collider's object, then of its body's object.
template <class F>
void ForReceivers(ColliderEntry& self, F&& call) {
    for (int side = 0; side < 2; ++side) {
        if (!self.collider) return;  // went away in an earlier callback
        GameObject* go = &self.collider->gameObject();
        if (side == 1) {
            if (!self.owner || !self.owner->rb) return;
            GameObject* bodyObject = &self.owner->rb->gameObject();
            if (bodyObject == go) return;
            go = bodyObject;
        }
        const std::shared_ptr<LifeState> life = go->life();
        for (size_t i = 0; life->alive && i < go->components().size(); ++i) {
            auto* b = dynamic_cast<Behaviour*>(go->components()[i].get());
            if (b && b->IsAlive() && b->awoken()) call(*b);
        }
    }
}

Vector3 VelocityOf(const ColliderEntry& e) {
    return e.owner && e.owner->rb ? FromBt(e.owner->body->getLinearVelocity()) : Vector3::zero();
}

void FillCollision(Collision& out, ColliderEntry& self, ColliderEntry& other,
                   const PhysicsWorld::Contact* points, uint32_t count, bool selfIsA) {
    Collider* oc = other.collider;
    out.collider = oc;
    out.rigidbody = other.owner ? other.owner->rb : nullptr;
    out.gameObject = &oc->gameObject();
    out.transform = out.rigidbody ? &out.rigidbody->transform() : &oc->transform();
    out.relativeVelocity = VelocityOf(other) - VelocityOf(self);
    out.contacts.clear();
    for (uint32_t i = 0; i < count; ++i) {
        const PhysicsWorld::Contact& c = points[i];
        ContactPoint p;
        p.point = (c.onA + c.onB) * 0.5f;
        p.normal = selfIsA ? c.normal : -c.normal;
        p.separation = c.distance;
        p.thisCollider = self.collider;
        p.otherCollider = oc;
        out.contacts.push_back(p);
    }
}

}  // namespace

void PhysicsWorld::CollectContacts(std::vector<Event>& events, std::vector<Contact>& points) {
    std::vector<Rec> recs;
    const int n = dispatcher_->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const int np = m->getNumContacts();
        if (np == 0) continue;
        const btCollisionObject* oa = m->getBody0();
        const btCollisionObject* ob = m->getBody1();
        const auto* ia = static_cast<const ObjectInfo*>(oa->getUserPointer());
        const auto* ib = static_cast<const ObjectInfo*>(ob->getUserPointer());
        if (!ia || !ib) continue;
        const bool trigger = ia->kind == ObjectInfo::Trigger || ib->kind == ObjectInfo::Trigger;
        const bool awake =
            (oa->isActive() && !oa->isStaticObject()) || (ob->isActive() && !ob->isStaticObject());
        for (int k = 0; k < np; ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            // A trigger reports only real overlap; solids also count the contact margin.
            if (trigger && pt.getDistance() > 0) continue;
            ColliderEntry* ca = ColliderOf(*ia, pt.m_index0);
            ColliderEntry* cb = ColliderOf(*ib, pt.m_index1);
            if (!ca || !cb || ca == cb || !ca->collider || !cb->collider) continue;
            Rec r;
            r.pair.trigger = trigger;
            r.pair.awake = awake;
            r.contact.distance = pt.getDistance();
            if (ca->id < cb->id) {
                r.pair.a = ca, r.pair.b = cb;
                r.contact.onA = FromBt(pt.getPositionWorldOnA());
                r.contact.onB = FromBt(pt.getPositionWorldOnB());
                r.contact.normal = FromBt(pt.m_normalWorldOnB);
            } else {
                r.pair.a = cb, r.pair.b = ca;
                r.contact.onA = FromBt(pt.getPositionWorldOnB());
                r.contact.onB = FromBt(pt.getPositionWorldOnA());
                r.contact.normal = -FromBt(pt.m_normalWorldOnB);
            }
            r.pair.ida = r.pair.a->id;
            r.pair.idb = r.pair.b->id;
            recs.push_back(r);
        }
    }
    std::stable_sort(recs.begin(), recs.end(),
                     [](const Rec& x, const Rec& y) { return KeyLess(x.pair, y.pair); });

    // Group the points by pair, then merge with the previous step's sorted pairs.
    std::vector<Pair> now;
    std::vector<std::pair<uint32_t, uint32_t>> ranges;
    for (size_t i = 0; i < recs.size();) {
        size_t j = i;
        Pair p = recs[i].pair;
        const uint32_t first = static_cast<uint32_t>(points.size());
        while (j < recs.size() && !KeyLess(p, recs[j].pair) && !KeyLess(recs[j].pair, p)) {
            p.awake = p.awake || recs[j].pair.awake;
            points.push_back(recs[j].contact);
            ++j;
        }
        now.push_back(p);
        ranges.emplace_back(first, static_cast<uint32_t>(points.size()) - first);
        i = j;
    }
    size_t a = 0, b = 0;
    while (a < pairs_.size() || b < now.size()) {
        const bool takeOld = b == now.size() || (a < pairs_.size() && KeyLess(pairs_[a], now[b]));
        const bool takeNew = a == pairs_.size() || (b < now.size() && KeyLess(now[b], pairs_[a]));
        if (takeOld) {
            const Pair& p = pairs_[a++];
            // A collider that left the world ends its contacts silently.
            if (p.a->collider && p.b->collider) events.push_back({Event::Exit, p, 0, 0});
        } else if (takeNew) {
            events.push_back({Event::Enter, now[b], ranges[b].first, ranges[b].second});
            ++b;
        } else {
            // Sleeping pairs stay touching without a callback every step.
            if (now[b].awake)
                events.push_back({Event::Stay, now[b], ranges[b].first, ranges[b].second});
            ++a, ++b;
        }
    }
    pairs_ = std::move(now);
}

void PhysicsWorld::Deliver(const std::vector<Event>& events, const std::vector<Contact>& points) {
    if (events.empty()) return;
    delivering_ = true;
    Collision collision;
    for (const Event& ev : events) {
        ColliderEntry* sides[2] = {ev.pair.a, ev.pair.b};
        for (int s = 0; s < 2; ++s) {
            ColliderEntry& self = *sides[s];
            ColliderEntry& other = *sides[1 - s];
            if (!self.collider || !other.collider) break;
            if (ev.pair.trigger) {
                Collider* oc = other.collider;
                const std::shared_ptr<LifeState> otherLife = oc->life();
                ForReceivers(self, [&](Behaviour& r) {
                    if (!otherLife->alive) return;
                    if (ev.kind == Event::Enter)
                        r.OnTriggerEnter(*oc);
                    else if (ev.kind == Event::Stay)
                        r.OnTriggerStay(*oc);
                    else
                        r.OnTriggerExit(*oc);
                });
                continue;
            }
            FillCollision(collision, self, other, points.data() + ev.first, ev.count, s == 0);
            ForReceivers(self, [&](Behaviour& r) {
                if (!other.collider) return;
                if (ev.kind == Event::Enter)
                    r.OnCollisionEnter(collision);
                else if (ev.kind == Event::Stay)
                    r.OnCollisionStay(collision);
                else
                    r.OnCollisionExit(collision);
            });
        }
    }
    delivering_ = false;
}

}  // namespace engine
