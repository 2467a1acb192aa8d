// Contact half of the physics world: turning the dispatcher's manifolds into enter / stay / exit
// callbacks. Pairs are keyed and ordered by the two colliders' instance ids, so the callback
// order depends only on creation order. Everything a callback may need is copied out of Bullet
// first: a callback that disables, destroys or queries cannot leave a dangling pointer behind.
#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/physics/BulletConvert.h"
#include "platform/physics/Collider2D.h"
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

// Calls `call` on every awake listener of the collider's object, then of its body's object, in
// component order, from the list Listens keeps (fresh when this starts). A callback that changes
// a component list sends the rest of that object's walk through the list as it now is.
template <class F>
void ForReceivers(ColliderEntry& self, F&& call) {
    const auto& l = self.listeners;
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
        const auto& components = go->components();
        auto unchanged = [&] {
            const size_t count = components.size();
            return count == l.count[side] &&
                   (count == 0 || components.back()->GetInstanceID() == l.lastId[side]);
        };
        const auto visit = [&](size_t i) {
            Behaviour* b = components[i]->AsBehaviour();
            if (b && b->IsAlive() && b->awoken()) call(*b);
        };
        size_t next = 0;  // the first index the walk has not passed
        bool cached = unchanged();
        for (size_t k = 0; cached && life->alive && k < l.at[side].size(); ++k) {
            const size_t i = l.at[side][k];
            visit(i);
            next = i + 1;
            if (!life->alive) break;  // the object is gone, its list with it
            cached = unchanged();
        }
        if (cached || !life->alive) continue;
        for (size_t i = next; life->alive && i < components.size(); ++i) visit(i);
    }
}

// Whether a receiver of `self` may read a Stay: one that never overrode it has been marked.
bool WantsStay(ColliderEntry& self, bool trigger) {
    bool any = false;
    ForReceivers(self, [&](Behaviour& r) {
        any = any || !(trigger ? r.skipsTriggerStay() : r.skipsCollisionStay());
    });
    auto& l = self.listeners;
    if (!any) {
        if (l.noStayEpoch != GameObject::HierarchyEpoch()) l.noStay[0] = l.noStay[1] = false;
        l.noStay[trigger] = true;
        l.noStayEpoch = GameObject::HierarchyEpoch();
    }
    return any;
}

// False only when an earlier step found that nobody on `self` takes a Stay and nothing has
// changed since: a component added or removed moves the hierarchy epoch too.
bool MayWantStay(const ColliderEntry& self, bool trigger) {
    const auto& l = self.listeners;
    return !(l.noStay[trigger] && l.noStayEpoch == GameObject::HierarchyEpoch());
}

bool SingleCollider(const ObjectInfo& info) {
    return info.kind != ObjectInfo::Body || (info.owner && info.owner->solids.size() == 1);
}

// A behaviour of the game, as opposed to the physics components that share the object.
bool IsListener(const Component& c) {
    return dynamic_cast<const Behaviour*>(&c) && !dynamic_cast<const Collider*>(&c) &&
           !dynamic_cast<const Rigidbody*>(&c) && !dynamic_cast<const Joint*>(&c) &&
           !dynamic_cast<const Collider2D*>(&c) && !dynamic_cast<const Rigidbody2D*>(&c);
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

void PhysicsWorld::CollectContacts() {
    refs_.clear();
    now_.clear();
    events_.clear();
    points_.clear();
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
        // Most bodies have one collider: then the whole manifold is one pair.
        const bool single = SingleCollider(*ia) && SingleCollider(*ib);
        for (int k = 0; k < np; ++k) {
            const btManifoldPoint& pt = m->getContactPoint(k);
            // A trigger reports only real overlap; solids also count the contact margin.
            if (trigger && pt.getDistance() > 0) continue;
            ColliderEntry* ca = ColliderOf(*ia, pt.m_index0);
            ColliderEntry* cb = ColliderOf(*ib, pt.m_index1);
            if (!ca || !cb || ca == cb || !ca->collider || !cb->collider) continue;
            const bool swapped = cb->id < ca->id;
            if (swapped) std::swap(ca, cb);
            refs_.push_back({{ca, cb, ca->id, cb->id, trigger, awake},
                             static_cast<uint32_t>(i) * 8u + static_cast<uint32_t>(k),
                             swapped,
                             single ? -1 : k,
                             m});
            if (single) break;
        }
    }
    std::sort(refs_.begin(), refs_.end(), [](const PointRef& x, const PointRef& y) {
        if (x.pair.ida != y.pair.ida) return x.pair.ida < y.pair.ida;
        if (x.pair.idb != y.pair.idb) return x.pair.idb < y.pair.idb;
        return x.order < y.order;
    });

    // Group the points by pair and merge with the previous step's pairs. Points are copied
    // only for pairs that someone listens to.
    size_t old = 0;
    for (size_t i = 0; i < refs_.size();) {
        size_t j = i;
        Pair p = refs_[i].pair;
        for (; j < refs_.size() && refs_[j].pair.ida == p.ida && refs_[j].pair.idb == p.idb; ++j)
            p.awake = p.awake || refs_[j].pair.awake;
        while (old < pairs_.size() && KeyLess(pairs_[old], p)) {
            const Pair& gone = pairs_[old++];
            // A collider that left the world ends its contacts silently.
            if (gone.a->collider && gone.b->collider && (Listens(*gone.a) || Listens(*gone.b)))
                events_.push_back({Event::Exit, gone, 0, 0});
        }
        const bool existed = old < pairs_.size() && !KeyLess(p, pairs_[old]);
        if (existed) ++old;
        now_.push_back(p);
        // Sleeping pairs stay touching without a callback every step, and most receivers
        // take no Stay: for those the points are not copied either.
        const bool quiet =
            existed &&
            (!p.awake || (!MayWantStay(*p.a, p.trigger) && !MayWantStay(*p.b, p.trigger)));
        if (!quiet && (Listens(*p.a) || Listens(*p.b))) {
            const uint32_t first = static_cast<uint32_t>(points_.size());
            for (size_t k = i; k < j; ++k) {
                const PointRef& ref = refs_[k];
                const int from = ref.point < 0 ? 0 : ref.point;
                const int to = ref.point < 0 ? ref.manifold->getNumContacts() : ref.point + 1;
                for (int q = from; q < to; ++q) {
                    const btManifoldPoint& pt = ref.manifold->getContactPoint(q);
                    if (ref.pair.trigger && pt.getDistance() > 0) continue;
                    Contact c;
                    c.distance = pt.getDistance();
                    const Vector3 onA = FromBt(pt.getPositionWorldOnA());
                    const Vector3 onB = FromBt(pt.getPositionWorldOnB());
                    const Vector3 normal = FromBt(pt.m_normalWorldOnB);
                    c.onA = ref.swapped ? onB : onA;
                    c.onB = ref.swapped ? onA : onB;
                    c.normal = ref.swapped ? -normal : normal;
                    points_.push_back(c);
                }
            }
            events_.push_back({existed ? Event::Stay : Event::Enter, p, first,
                               static_cast<uint32_t>(points_.size()) - first});
        }
        i = j;
    }
    for (; old < pairs_.size(); ++old) {
        const Pair& gone = pairs_[old];
        if (gone.a->collider && gone.b->collider && (Listens(*gone.a) || Listens(*gone.b)))
            events_.push_back({Event::Exit, gone, 0, 0});
    }
    pairs_.swap(now_);
}

bool PhysicsWorld::Listens(ColliderEntry& e) {
    auto& l = e.listeners;
    const GameObject* objects[2] = {&e.collider->gameObject(), nullptr};
    if (e.owner && e.owner->rb && &e.owner->rb->gameObject() != objects[0])
        objects[1] = &e.owner->rb->gameObject();
    bool same = l.bodyObject == objects[1];
    for (int s = 0; s < 2 && same; ++s) {
        const GameObject* go = objects[s];
        const size_t count = go ? go->components().size() : 0;
        const uint64_t last = count ? go->components().back()->GetInstanceID() : 0;
        same = l.count[s] == count && l.lastId[s] == last;
    }
    if (same) return l.any;
    // Components are only appended or removed, and ids are never reused: the count and the
    // last id change whenever the list does.
    l.bodyObject = objects[1];
    l.any = false;
    l.noStay[0] = l.noStay[1] = false;
    for (int s = 0; s < 2; ++s) {
        const GameObject* go = objects[s];
        l.count[s] = go ? go->components().size() : 0;
        l.lastId[s] = l.count[s] ? go->components().back()->GetInstanceID() : 0;
        l.at[s].clear();
        if (!go) continue;
        for (size_t i = 0; i < go->components().size(); ++i)
            if (IsListener(*go->components()[i])) l.at[s].push_back(static_cast<uint32_t>(i));
        l.any = l.any || !l.at[s].empty();
    }
    return l.any;
}

void PhysicsWorld::Deliver() {
    if (events_.empty()) return;
    // Taken out of the members: a callback may run another contact pass (a nested step).
    std::vector<Event> events;
    std::vector<Contact> points;
    events.swap(events_);
    points.swap(points_);
    delivering_ = true;
    Collision collision;
    for (const Event& ev : events) {
        ColliderEntry* sides[2] = {ev.pair.a, ev.pair.b};
        for (int s = 0; s < 2; ++s) {
            ColliderEntry& self = *sides[s];
            ColliderEntry& other = *sides[1 - s];
            if (!self.collider || !other.collider) break;
            if (!Listens(self)) continue;  // brings the list of listeners up to date
            if (ev.kind == Event::Stay && !WantsStay(self, ev.pair.trigger)) continue;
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
    events.clear();
    points.clear();
    if (events_.capacity() < events.capacity()) events_.swap(events);
    if (points_.capacity() < points.capacity()) points_.swap(points);
}

}  // namespace engine
