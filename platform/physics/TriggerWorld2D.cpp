/*
 * Finds overlapping 2D boxes in the Contacts phase and tells the behaviours on both objects when
 * an overlap begins, lasts or ends. Colliders enter the slot list when enabled; leaving only
 * clears their slot's pointer, and the next pass frees the slot. Each pass refreshes the world
 * boxes, sweeps them along X, tests the candidates exactly and merges the sorted result with the
 * previous pairs to get the events. Pairs hold raw slot pointers, so slots must outlive them.
 */
#include "platform/physics/TriggerWorld2D.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

// ---- geometry

std::array<Vector2, 4> OrientedBox2D::Corners() const {
    const Vector2 x = axisX * halfSize.x, y = axisY * halfSize.y;
    return {center - x - y, center + x - y, center + x + y, center - x + y};
}

bool OrientedBox2D::Overlap(const OrientedBox2D& a, const OrientedBox2D& b) {
    // Separating axes: for two rectangles the four edge normals are enough.
    const Vector2 d = b.center - a.center;
    const Vector2 axes[4] = {a.axisX, a.axisY, b.axisX, b.axisY};
    for (const Vector2& n : axes) {
        const float ra = a.halfSize.x * std::fabs(Vector2::Dot(a.axisX, n)) +
                         a.halfSize.y * std::fabs(Vector2::Dot(a.axisY, n));
        const float rb = b.halfSize.x * std::fabs(Vector2::Dot(b.axisX, n)) +
                         b.halfSize.y * std::fabs(Vector2::Dot(b.axisY, n));
        // Touching counts as apart: with half sizes of 0.5 and centres 1 apart along X, 1 >= 0.5 +
        // 0.5 returns false. Contains, by contrast, includes the edge.
        if (std::fabs(Vector2::Dot(d, n)) >= ra + rb) return false;
    }
    return true;
}

bool OrientedBox2D::Contains(Vector2 p) const {
    const Vector2 d = p - center;
    return std::fabs(Vector2::Dot(d, axisX)) <= halfSize.x &&
           std::fabs(Vector2::Dot(d, axisY)) <= halfSize.y;
}

OrientedBox2D BoxCollider2D::WorldBox() const {
    const uint64_t version = transform().version();
    // The transform's version doesn't cover the collider's own offset and size, so these are
    // compared by value.
    if (!boxKnown_ || version != boxVersion_ || offset != boxOffset_ || size != boxSize_) {
        box_ = ComputeWorldBox();
        boxVersion_ = version;
        boxOffset_ = offset;
        boxSize_ = size;
        boxKnown_ = true;
    }
    return box_;
}

OrientedBox2D BoxCollider2D::ComputeWorldBox() const {
    const Transform& t = transform();
    OrientedBox2D box;
    // Position, rotation and scale from one walk up the chain (the same arithmetic as
    // position(), rotation() and lossyScale(), each of which walks it again). Without an
    // offset the centre is the position: TransformPoint of zero, to the sign of a zero.
    const Transform::WorldPose pose = t.worldPose();
    const Vector3 c =
        offset == Vector2{} ? pose.position : t.TransformPoint(Vector3(offset.x, offset.y, 0));
    box.center = {c.x, c.y};
    // Only the turn about Z is kept, converted from degrees: 90 gives axisX (0, 1) and axisY (-1,
    // 0).
    const float z = pose.rotation.eulerAngles().z * 0.01745329252f;
    box.axisX = {std::cos(z), std::sin(z)};
    box.axisY = {-std::sin(z), std::cos(z)};
    const Vector3 s = pose.lossyScale;
    box.halfSize = {std::fabs(size.x * s.x) * 0.5f, std::fabs(size.y * s.y) * 0.5f};
    return box;
}

// ---- components

void Collider2D::OnEnable() {
    Engine::Current().Service<TriggerWorld2D>().Register(*this);
}
void Collider2D::OnDisable() {
    if (world_) world_->Unregister(*this);
}
Collider2D::~Collider2D() {
    // Does nothing after a disable, because Unregister has already cleared world_.
    if (world_) world_->Unregister(*this);
}

// ---- the pass

TriggerWorld2D::~TriggerWorld2D() {
    // Colliders that outlive the service must not call back into it from OnDisable or their
    // destructor.
    for (auto& s : slots_)
        if (s->collider) s->collider->world_ = nullptr;
}

void TriggerWorld2D::Register(Collider2D& c) {
    // Each slot is its own allocation, so the pointers in pairs_ and events_ survive insertions
    // that shift the vector. A collider enabled again before the purge gets a second slot with the
    // same id; its old pairs vanish and lasting overlaps start with a new Enter.
    auto slot = std::make_unique<Slot>(Slot{&c, c.GetInstanceID()});
    auto it = std::upper_bound(slots_.begin(), slots_.end(), slot->id,
                               [](uint64_t id, const auto& s) { return id < s->id; });
    slots_.insert(it, std::move(slot));
    c.world_ = this;
}

void TriggerWorld2D::Unregister(Collider2D& c) {
    for (auto& s : slots_)
        if (s->collider == &c) s->collider = nullptr;
    c.world_ = nullptr;
    deadPending_ = true;
}

void TriggerWorld2D::OnPhase(FramePhase phase, float) {
    if (phase == FramePhase::Contacts) Update();
}

void TriggerWorld2D::Update() {
    if (delivering_) return;
    if (deadPending_) {
        // Pairs with a collider that went away end silently.
        std::erase_if(pairs_, [](const Pair& p) { return !p.a->collider || !p.b->collider; });
        // The pairs had to go first, since they point at these slots. From here on each slot has a
        // collider, which the loop below relies on.
        std::erase_if(slots_, [](const auto& s) { return !s->collider; });
        deadPending_ = false;
    }
    std::vector<Item>& items = items_;
    items.clear();
    for (auto& s : slots_) {
        Item it{s.get(), s->collider->WorldBox(),         0,
                0,       s->collider->gameObject().layer, s->collider->isTrigger};
        float lo = it.box.center.x, hi = lo;
        for (Vector2 c : it.box.Corners()) lo = std::min(lo, c.x), hi = std::max(hi, c.x);
        it.minX = lo;
        it.maxX = hi;
        items.push_back(it);
    }
    const PhysicsWorld* physics = Engine::Current().FindService<PhysicsWorld>();
    // Sweep along X; the candidates then get the exact test.
    std::vector<size_t>& order = order_;
    order.resize(items.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    const auto left = [&](size_t a, size_t b) { return items[a].minX < items[b].minX; };
    if (order.size() <= 32) {
        // A handful of colliders: an insertion sort, stable as stable_sort and without its
        // buffer.
        for (size_t i = 1; i < order.size(); ++i)
            for (size_t k = i; k > 0 && left(order[k], order[k - 1]); --k)
                std::swap(order[k], order[k - 1]);
    } else {
        std::stable_sort(order.begin(), order.end(), left);
    }
    std::vector<Pair>& now = now_;
    now.clear();
    for (size_t i = 0; i < order.size(); ++i) {
        const Item& a = items[order[i]];
        for (size_t j = i + 1; j < order.size(); ++j) {
            const Item& b = items[order[j]];
            // Later items start no further left, so none of them can reach a. If a ends at 2 and b
            // starts at 2 they only touch, which Overlap rejects too.
            if (b.minX >= a.maxX) break;
            if (!a.trigger && !b.trigger) continue;
            if (physics && physics->LayersIgnored(a.layer, b.layer)) continue;
            if (!OrientedBox2D::Overlap(a.box, b.box)) continue;
            // The lower id goes first, so a pair found in either sweep order compares equal to the
            // previous pass's record.
            now.push_back(a.slot->id < b.slot->id ? Pair{a.slot, b.slot} : Pair{b.slot, a.slot});
        }
    }
    const auto less = [](const Pair& x, const Pair& y) {
        return x.a->id != y.a->id ? x.a->id < y.a->id : x.b->id < y.b->id;
    };
    std::sort(now.begin(), now.end(), less);

    // A handler may run the pass again (delivering_ stops it) or change the colliders, so the
    // events are delivered from a list of their own.
    events_.clear();
    // Both lists are sorted by the same order, so one walk suffices. Old pairs (1,2), (1,3) and
    // new pairs (1,3), (2,4) yield Exit (1,2), Stay (1,3), Enter (2,4).
    size_t i = 0, j = 0;
    while (i < pairs_.size() || j < now.size()) {
        if (j == now.size() || (i < pairs_.size() && less(pairs_[i], now[j]))) {
            events_.emplace_back(Event::Exit, pairs_[i++]);
        } else if (i == pairs_.size() || less(now[j], pairs_[i])) {
            events_.emplace_back(Event::Enter, now[j++]);
        } else {
            events_.emplace_back(Event::Stay, now[j]);
            ++i, ++j;
        }
    }
    pairs_.swap(now);

    delivering_ = true;
    for (const auto& [kind, pair] : events_) {
        Slot* sides[2] = {pair.a, pair.b};
        for (int s = 0; s < 2; ++s) {
            Collider2D* self = sides[s]->collider;
            Collider2D* other = sides[1 - s]->collider;
            // An earlier handler may have unregistered either collider; the rest of this pair's
            // event is then dropped.
            if (!self || !other) break;
            GameObject& go = self->gameObject();
            // A handler may destroy the object, so its life state is held here and checked before
            // go is touched again. The component count is read anew each round because handlers
            // may change the list.
            const std::shared_ptr<LifeState> life = go.life();
            for (size_t k = 0; life->alive && k < go.components().size(); ++k) {
                Behaviour* b = go.components()[k]->AsBehaviour();
                if (!b || !b->IsAlive() || !b->awoken()) continue;
                if (!sides[1 - s]->collider) break;
                if (kind == Event::Enter)
                    b->OnTriggerEnter2D(*other);
                else if (kind == Event::Stay)
                    b->OnTriggerStay2D(*other);
                else
                    b->OnTriggerExit2D(*other);
            }
        }
    }
    delivering_ = false;
}

}  // namespace engine
