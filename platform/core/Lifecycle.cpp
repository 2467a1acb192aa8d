// Waking, enabling, disabling and destroying objects: the lifecycle half of the Engine.
#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"

namespace engine {
namespace {

// An object with no scene counts as not live, just like one in the templates store, so a tree
// still being built gets no lifecycle calls.
bool IsLive(const GameObject& go) {
    return go.scene() && go.scene()->isLive();
}

// Behaviours of `root` and of its subtree of objects that are active themselves, depth-first.
void CollectActive(GameObject& root, std::vector<Behaviour*>& out) {
    // Stopping here prunes the whole subtree: nothing below a switched-off object can be active,
    // whatever its own flag says.
    if (!root.activeSelf() || !root.IsAlive()) return;
    for (const auto& c : root.components())
        if (auto* b = c->AsBehaviour(); b && b->IsAlive()) out.push_back(b);
    for (const auto& child : root.children()) CollectActive(*child, out);
}

// Ignores the active flags, because teardown owes OnDestroy to any behaviour that woke earlier,
// even if its object has been switched off since.
void CollectAll(GameObject& root, std::vector<Behaviour*>& out) {
    for (const auto& c : root.components())
        if (auto* b = c->AsBehaviour(); b && b->IsAlive()) out.push_back(b);
    for (const auto& child : root.children()) CollectAll(*child, out);
}

// Only flips the shared life flags, so every Ref into the tree reads null; the memory stays until
// the owning list drops the root.
void MarkDead(GameObject& go) {
    for (const auto& child : go.children()) MarkDead(*child);
    for (const auto& c : go.components()) c->life()->alive = false;
    go.life()->alive = false;
}

}  // namespace

// ---- waking

void Engine::OnActivated(GameObject& root) {
    if (!IsLive(root)) return;
    // Gathered before the first Awake runs, since waking may add children or components and
    // reallocate the vectors being walked.
    std::vector<Behaviour*> found;
    // The root's own flag is already set; its ancestors are known active.
    CollectActive(root, found);
    for (Behaviour* b : found) {
        if (batchDepth_ > 0) {
            // The two pending lists run in parallel: entry i of one belongs to entry i of the
            // other, so both must be pushed together.
            pendingWakeLife_.push_back(b->life());
            pendingWakeBehaviours_.push_back(b);
        } else {
            WakeBehaviour(*b);
        }
    }
}

void Engine::OnComponentAdded(Component& c) {
    auto* b = c.AsBehaviour();
    if (!b) return;
    GameObject& go = b->gameObject();
    // On an inactive object nothing is lost by returning: OnActivated finds the component when the
    // object is switched on.
    if (!IsLive(go) || !go.activeInHierarchy()) return;
    if (batchDepth_ > 0) {
        pendingWakeLife_.push_back(b->life());
        pendingWakeBehaviours_.push_back(b);
    } else {
        WakeBehaviour(*b);
    }
}

void Engine::CloseBatch() {
    // Only the outermost batch wakes anything: going from depth 2 to 1 returns here, going from 1
    // to 0 drains the lists.
    if (--batchDepth_ > 0) return;
    // Wakes can open batches of their own (an Awake that instantiates): take the list first.
    while (!pendingWakeBehaviours_.empty()) {
        std::vector<Behaviour*> list;
        std::vector<std::shared_ptr<LifeState>> lives;
        list.swap(pendingWakeBehaviours_);
        lives.swap(pendingWakeLife_);
        // An earlier Awake may destroy a later entry. The shared life record outlives the
        // behaviour, so it can be tested without touching freed memory.
        for (size_t i = 0; i < list.size(); ++i)
            if (lives[i]->alive) WakeBehaviour(*list[i]);
    }
}

// Brings a behaviour as far awake as its state allows: Awake once, then OnEnable if it is enabled.
// A disabled behaviour on an active object still gets Awake. Repeated calls are harmless, as
// awoken_ and enabledState_ guard the two steps.
void Engine::WakeBehaviour(Behaviour& b) {
    GameObject& go = b.gameObject();
    if (!go.activeInHierarchy() || b.destroyed_) return;
    if (!b.awoken_) {
        // Set before Awake is called, so a wake that re-enters from inside Awake cannot run it
        // twice.
        b.awoken_ = true;
        // order_ is the behaviour's slot in both behaviours_ and hooks_, which must grow together:
        // with 5 entries present, the new one gets slot 5 in each.
        b.order_ = static_cast<int64_t>(behaviours_.size());
        behaviours_.push_back(&b);
        hooks_.push_back(0);
        ++liveBehaviours_;
        b.Awake();
        if (!b.IsAlive() || b.destroyed_) return;
    }
    // Everything is tested again because Awake may have switched the object off, or toggled the
    // behaviour and so already enabled it through a nested call.
    if (b.enabled_ && !b.enabledState_ && go.activeInHierarchy()) {
        // Set before OnEnable, so a behaviour that disables itself in there is seen as enabled and
        // gets its matching OnDisable.
        b.enabledState_ = true;
        Rehook(b);
        if (!b.started_) pendingStart_.push_back(&b);
        b.OnEnable();
    }
}

void Engine::OnDeactivating(GameObject& root) {
    std::vector<Behaviour*> found;
    // The root's flag may already be off; walk it as if it were still on.
    for (const auto& c : root.components())
        if (auto* b = c->AsBehaviour(); b && b->IsAlive()) found.push_back(b);
    // Children are filtered by their own flags: those under a switched-off child were already
    // disabled when that child went off.
    for (const auto& child : root.children()) CollectActive(*child, found);
    for (Behaviour* b : found) {
        // Routines stop even for a behaviour that is itself disabled, since
        // OnBehaviourEnabledChanged makes no such call when it is switched off.
        StopRoutinesOf(*b);
        if (b->enabledState_) {
            b->enabledState_ = false;
            Rehook(*b);
            b->OnDisable();
        }
    }
}

void Engine::OnBehaviourEnabledChanged(Behaviour& b) {
    GameObject& go = b.gameObject();
    // On an inactive object the new value just stays in enabled_, which WakeBehaviour reads once
    // the object is activated.
    if (!IsLive(go) || !go.activeInHierarchy()) return;
    if (b.enabled_) {
        // The same behaviour can be queued twice: added in a batch, then disabled and enabled
        // again. The first entry wakes it and the second finds both guards set and does nothing.
        if (batchDepth_ > 0 && !b.awoken_) {
            pendingWakeBehaviours_.push_back(&b);
            pendingWakeLife_.push_back(b.life());
            return;
        }
        WakeBehaviour(b);
    } else if (b.enabledState_) {
        b.enabledState_ = false;
        Rehook(b);
        b.OnDisable();
    }
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Without a current engine only the flag changes, and no callback runs.
    if (Engine* e = Engine::TryCurrent()) e->OnBehaviourEnabledChanged(*this);
}

bool Behaviour::isActiveAndEnabled() const {
    // Reports the state the engine has applied, not the wish in enabled_: an enabled behaviour
    // still waiting in a batch reads false.
    return enabledState_;
}

// ---- destroying

void Engine::RequestDestroy(Object& o, float delaySeconds) {
    if (auto* go = dynamic_cast<GameObject*>(&o)) go->pendingDestroy_ = true;
    // The life record is kept beside the raw pointer so the entry can be checked after the object
    // is gone. A negative delay counts as zero; at time 12 a delay of 2 falls due at 14.
    destroyQueue_.push_back({&o, o.life(), time_.time + std::max(0.0f, delaySeconds)});
}

void Engine::FlushDestroys() {
    if (destroyQueue_.empty()) return;
    std::vector<PendingDestroy> due;
    std::vector<PendingDestroy> later;
    for (auto& d : destroyQueue_) (d.atTime <= time_.time + 1e-9 ? due : later).push_back(d);
    // Put back before any callback runs, so a Destroy called from OnDestroy lands in the live
    // queue and waits for the next flush.
    destroyQueue_ = std::move(later);
    // An object queued twice, or a child whose parent came earlier in the list, is already dead by
    // its turn.
    for (auto& d : due)
        if (d.life->alive) DestroyNow(*d.object);
}

void Engine::DestroyNow(Object& o) {
    if (!o.IsAlive()) return;
    if (auto* go = dynamic_cast<GameObject*>(&o)) {
        DestroyTree(*go);
        DetachAndFree(*go);
        return;
    }
    auto* c = dynamic_cast<Component*>(&o);
    if (!c) return;
    GameObject& owner = c->gameObject();
    // transform() dereferences its pointer unchecked, so an object must keep its Transform for as
    // long as it exists.
    if (c == &owner.transform()) {
        Log::Error("a Transform cannot be destroyed on its own; destroy the GameObject '" +
                   owner.name + "'");
        return;
    }
    if (auto* b = c->AsBehaviour()) {
        StopRoutinesOf(*b);
        if (b->enabledState_) {
            b->enabledState_ = false;
            b->OnDisable();
        }
        // From here WakeBehaviour refuses it, so enabling it from inside OnDestroy cannot wake it
        // again. It stays alive to Refs until the callback has returned.
        b->destroyed_ = true;
        if (b->awoken_) b->OnDestroy();
        Unlist(*b);
    }
    c->life()->alive = false;
    auto& list = owner.components_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
    // Erasing the owning pointer frees the component; c must not be used after this.
    if (it != list.end()) list.erase(it);
    GameObject::TouchHierarchy();
}

// Clears the slot instead of erasing it, because every later behaviour's order_ is an index into
// the same vectors. The identity test makes a second call harmless, so liveBehaviours_ drops only
// once.
void Engine::Unlist(Behaviour& b) {
    if (b.order_ >= 0 && static_cast<size_t>(b.order_) < behaviours_.size() &&
        behaviours_[b.order_] == &b) {
        if (hooks_[b.order_]) ++hooksEpoch_;
        hooks_[b.order_] = 0;
        behaviours_[b.order_] = nullptr;
        --liveBehaviours_;
    }
    // Removes every matching entry, so no pointer to this behaviour stays queued for Start.
    std::erase(pendingStart_, &b);
}

// Works in passes over the whole tree: disable, OnDestroy, unlist, mark dead. Each OnDestroy thus
// runs before this function marks any part of the tree dead. Nothing is freed here; the caller
// drops the owning pointer afterwards.
void Engine::DestroyTree(GameObject& go) {
    if (!go.IsAlive()) return;
    if (go.activeInHierarchy() && IsLive(go)) OnDeactivating(go);
    std::vector<Behaviour*> all;
    CollectAll(go, all);
    for (Behaviour* b : all) {
        StopRoutinesOf(*b);
        b->destroyed_ = true;
        if (b->awoken_) b->OnDestroy();
    }
    for (Behaviour* b : all) {
        Unlist(*b);
    }
    MarkDead(go);
    GameObject::TouchHierarchy();
}

// Erasing the entry from the parent's or scene's list frees the object with its subtree, so `go`
// dangles afterwards. DestroyTree must have run first, or the behaviours would go without their
// callbacks.
void Engine::DetachAndFree(GameObject& go) {
    std::vector<std::unique_ptr<GameObject>>* list = nullptr;
    if (go.parent_) {
        list = &go.parent_->children_;
    } else if (go.scene_) {
        list = &go.scene_->roots_;
    }
    if (!list) return;
    auto it = std::find_if(list->begin(), list->end(), [&](auto& p) { return p.get() == &go; });
    if (it != list->end()) list->erase(it);
    GameObject::TouchHierarchy();
}

void Engine::MakePersistent(GameObject& go) {
    GameObject* root = &go;
    while (root->parent_) root = root->parent_;
    Scene* from = root->scene_;
    if (!from || from == persistent_.get() || from == templates_.get()) return;
    auto it = std::find_if(from->roots_.begin(), from->roots_.end(),
                           [&](auto& p) { return p.get() == root; });
    if (it == from->roots_.end()) return;
    // Ownership is taken out before the erase, which would otherwise free the whole tree.
    std::unique_ptr<GameObject> owned = std::move(*it);
    from->roots_.erase(it);
    root->SetScene(persistent_.get());
    persistent_->roots_.push_back(std::move(owned));
    GameObject::TouchHierarchy();
}

}  // namespace engine
