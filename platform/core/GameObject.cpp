/*
 * Builds the tree of game objects, attaches components, switches objects on and off and searches
 * the live scenes. A parent owns its children through children_ and a scene owns its roots through
 * roots_; the pointers handed out elsewhere are non-owning. Changes to the tree, to components or
 * to the active flag call TouchHierarchy, because activeInHierarchy trusts its cached answer for
 * as long as HierarchyEpoch stays the same. The engine is told of added components and of changes
 * in effective activity only after the object's own state is updated.
 */
#include "platform/core/GameObject.h"

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/log/Log.h"

namespace engine {

// The Transform is wired up by hand because AddComponent refuses one. It becomes the first entry
// of components_, and its own transform_ points to itself.
GameObject::GameObject(std::string objectName) : name(std::move(objectName)) {
    auto t = std::make_unique<Transform>();
    t->gameObject_ = this;
    t->transform_ = t.get();
    transform_ = t.get();
    components_.push_back(std::move(t));
    TouchHierarchy();
}

GameObject::~GameObject() {
    // Children and components go before the object itself; mark them dead first so nothing
    // reached through a Ref during their destructors looks alive.
    children_.clear();
    for (auto it = components_.rbegin(); it != components_.rend(); ++it)
        (*it)->life()->alive = false;
    // The reverse order above applies to the flags only; vector::clear promises no order of
    // destruction, so component destructors must not rely on one.
    components_.clear();
    TouchHierarchy();
}

GameObject* GameObject::Create(std::string objectName, Transform* parent) {
    std::unique_ptr<GameObject> owned(new GameObject(std::move(objectName)));
    GameObject* go = owned.get();
    if (parent) {
        GameObject& p = parent->gameObject();
        // Parent and scene are set before ownership moves into children_, so the object is fully
        // linked by the time its parent lists it.
        go->SetParentObject(&p);
        go->SetScene(p.scene_);
        p.children_.push_back(std::move(owned));
    } else {
        Scene& scene = Engine::Current().SceneForNewRoots();
        go->SetScene(&scene);
        scene.roots_.push_back(std::move(owned));
    }
    // Touched again because the earlier touches came before the object was listed by its parent or
    // scene.
    TouchHierarchy();
    return go;
}

GameObject* GameObject::CreateRoot(Scene& scene, std::string objectName) {
    std::unique_ptr<GameObject> owned(new GameObject(std::move(objectName)));
    GameObject* go = owned.get();
    go->SetScene(&scene);
    scene.roots_.push_back(std::move(owned));
    TouchHierarchy();
    return go;
}

// Keeps the object's and the Transform's parent pointers in step; null makes it parentless. The
// children_ and roots_ lists are not changed here, so the caller must move ownership itself.
void GameObject::SetParentObject(GameObject* parent) {
    parent_ = parent;
    transform_->parent_ = parent ? parent->transform_ : nullptr;
    TouchHierarchy();
}

// Walks up until it meets an object that is switched off, so an active child of an inactive parent
// yields false. The walk is repeated only after the epoch has moved.
bool GameObject::activeInHierarchy() const {
    const uint64_t epoch = HierarchyEpoch();
    if (activeEpoch_ == epoch) return activeInHierarchy_;
    bool active = true;
    for (const GameObject* go = this; go && active; go = go->parent_) active = go->activeSelf_;
    activeInHierarchy_ = active;
    activeEpoch_ = epoch;
    return active;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active || !IsAlive()) return;
    // Sampled before the flag changes; the touch below then makes the next query recompute instead
    // of returning this answer.
    const bool wasActive = activeInHierarchy();
    activeSelf_ = active;
    TouchHierarchy();
    Engine* engine = Engine::TryCurrent();
    if (!engine) return;
    if (wasActive && !active) engine->OnDeactivating(*this);
    // Asked again because an ancestor may still be off: switching on a child of an inactive parent
    // changes its flag but notifies nobody.
    if (!wasActive && active && activeInHierarchy()) engine->OnActivated(*this);
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    if (!component) return nullptr;
    if (dynamic_cast<Transform*>(component.get())) {
        Log::Error("an object has exactly one Transform; AddComponent<Transform> ignored on '" +
                   name + "'");
        return transform_;
    }
    Component* raw = component.get();
    // The owner pointers must be in place before OnComponentAdded, which receives a component that
    // already belongs to this object.
    raw->gameObject_ = this;
    raw->transform_ = transform_;
    components_.push_back(std::move(component));
    TouchHierarchy();
    if (Engine* engine = Engine::TryCurrent()) engine->OnComponentAdded(*raw);
    return raw;
}

bool GameObject::SendMessage(std::string_view message) {
    bool handled = false;
    // Indexed, with the size read on each pass, because a handler may add a component and
    // reallocate the vector. The loop does not stop at the first handler, so several components
    // can respond.
    for (size_t i = 0; i < components_.size(); ++i) {
        auto* b = components_[i]->AsBehaviour();
        if (b && b->IsAlive() && b->HandleMessage(message)) handled = true;
    }
    return handled;
}

// Passes the scene down the whole subtree, but leaves the roots_ lists alone.
void GameObject::SetScene(Scene* scene) {
    scene_ = scene;
    for (auto& child : children_) child->SetScene(scene);
}

GameObject* GameObject::Find(std::string_view nameOrPath) {
    // A path "A/B/C" starts at a root named A; a plain name matches anywhere.
    const size_t slash = nameOrPath.find('/');
    GameObject* found = nullptr;
    Engine::Current().ForEachLiveScene([&](Scene& scene) {
        for (GameObject* root : scene.GetRootGameObjects()) {
            // Returning leaves only the current scene's callback; any later scene comes back here
            // at once, so the first match stands.
            if (found) return;
            if (slash != std::string_view::npos) {
                // A root has no ancestors, so its own flag settles whether it is active. For
                // "UI/Panel/Close" the root must be named "UI" and "Panel/Close" is looked up
                // beneath it; if that fails, the next root of the same name is tried.
                if (!root->activeSelf_ || root->name != nameOrPath.substr(0, slash)) continue;
                Transform* t = root->transform().Find(nameOrPath.substr(slash + 1));
                if (t && t->gameObject().activeInHierarchy()) found = &t->gameObject();
                continue;
            }
            root->Walk(false, [&](const GameObject& go) {
                if (go.name == nameOrPath) found = const_cast<GameObject*>(&go);
                return found == nullptr;
            });
        }
    });
    return found;
}

// Returns a snapshot of non-owning pointers, which does not follow roots created or destroyed
// later.
std::vector<GameObject*> GameObject::LiveRoots() {
    std::vector<GameObject*> roots;
    Engine::Current().ForEachLiveScene([&](Scene& scene) {
        for (GameObject* root : scene.GetRootGameObjects()) roots.push_back(root);
    });
    return roots;
}

GameObject* GameObject::FindWithTag(std::string_view t) {
    GameObject* found = nullptr;
    Engine::Current().ForEachLiveScene([&](Scene& scene) {
        for (GameObject* root : scene.GetRootGameObjects()) {
            if (found) return;
            root->Walk(false, [&](const GameObject& go) {
                if (go.tag == t) found = const_cast<GameObject*>(&go);
                return found == nullptr;
            });
        }
    });
    return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view t) {
    std::vector<GameObject*> out;
    Engine::Current().ForEachLiveScene([&](Scene& scene) {
        for (GameObject* root : scene.GetRootGameObjects())
            root->Walk(false, [&](const GameObject& go) {
                if (go.tag == t) out.push_back(const_cast<GameObject*>(&go));
                // Returning true keeps the walk going, so every match it meets is collected, where
                // FindWithTag stops at the first.
                return true;
            });
    });
    return out;
}

// ---- Component helpers that need GameObject

const std::string& Component::name() const {
    // gameObject_ is set only once the component is attached, so these helpers must not be called
    // from a component's constructor.
    return gameObject_->name;
}
const std::string& Component::tag() const {
    return gameObject_->tag;
}
bool Component::CompareTag(std::string_view t) const {
    return gameObject_->tag == t;
}

}  // namespace engine
