#pragma once
// A node of the scene graph: a name, a tag, a layer, an active flag, components and children.
// A scene owns its root objects; an object owns its components and children. Searches walk
// depth-first in sibling order and skip inactive objects unless asked not to.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Transform.h"

namespace engine {

class Scene;
class Behaviour;

class GameObject final : public Object {
  public:
    // Creates an object at the root of the active scene, or under `parent`. It is active and,
    // unless a creation batch is open, its behaviours wake at once.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
    // Creates a root object of a given scene; the content loader builds templates this way
    // straight into Engine::templates(), where nothing wakes.
    static GameObject* CreateRoot(Scene& scene, std::string name = "GameObject");

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform& transform() { return *transform_; }
    const Transform& transform() const { return *transform_; }
    Scene* scene() const { return scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);
    bool CompareTag(std::string_view t) const { return tag == t; }

    // ---- components
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        AddComponent(std::move(c));
        return raw;
    }
    Component* AddComponent(std::unique_ptr<Component> component);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get()); t && c->IsAlive()) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = ComponentCast<T>(c.get()); t && c->IsAlive()) out.push_back(t);
        return out;
    }
    // This object first, then its subtree depth-first in sibling order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        Walk(includeInactive, [&](const GameObject& go) {
            found = go.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        // Straight into `out`: a list per object would cost an allocation for each match.
        Walk(includeInactive, [&](const GameObject& go) {
            for (const auto& c : go.components_)
                if (auto* t = ComponentCast<T>(c.get()); t && c->IsAlive()) out.push_back(t);
            return true;
        });
        return out;
    }
    // This object first, then each ancestor up to the root.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const GameObject* go = this; go; go = go->parent_) {
            if (!includeInactive && !go->activeInHierarchy()) continue;
            if (T* t = go->GetComponent<T>()) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInParent(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const GameObject* go = this; go; go = go->parent_) {
            if (!includeInactive && !go->activeInHierarchy()) continue;
            for (T* t : go->GetComponents<T>()) out.push_back(t);
        }
        return out;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // ---- children (the Transform offers the same in engine terms)
    GameObject* parent() const { return parent_; }
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }

    // Depth-first over this object and its subtree in sibling order; `visit` returns false to
    // stop. Inactive subtrees are skipped unless `includeInactive`.
    template <class F>
    bool Walk(bool includeInactive, F&& visit) const {
        if (!includeInactive && !activeInHierarchy()) return true;
        return WalkFrom(includeInactive, visit);
    }

    // Calls HandleMessage(name) on every behaviour of this object; true when one handled it.
    bool SendMessage(std::string_view message);

    // ---- scene-wide searches over every loaded scene (templates excluded)
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
    template <class T>
    static T* FindObjectOfType(bool includeInactive = false) {
        for (GameObject* root : LiveRoots())
            if (T* found = root->GetComponentInChildren<T>(includeInactive)) return found;
        return nullptr;
    }
    template <class T>
    static std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
        std::vector<T*> out;
        for (GameObject* root : LiveRoots())
            for (T* t : root->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
        return out;
    }
    // Root objects of every loaded scene (the persistent one first), templates excluded.
    static std::vector<GameObject*> LiveRoots();

    // Changes whenever a walk of any tree could find something else: an object or component
    // created, destroyed, re-parented, re-ordered or (de)activated. A list gathered from a tree
    // stays valid while this holds still.
    static uint64_t HierarchyEpoch() { return hierarchyEpoch_.load(std::memory_order_relaxed); }

    ~GameObject() override;

  private:
    friend class Engine;
    friend class Scene;
    friend class Transform;
    GameObject(std::string objectName);
    static void TouchHierarchy() { hierarchyEpoch_.fetch_add(1, std::memory_order_relaxed); }
    static inline std::atomic<uint64_t> hierarchyEpoch_{1};

    template <class F>
    bool WalkFrom(bool includeInactive, F& visit) const {
        if (!visit(*this)) return false;
        for (const auto& child : children_) {
            if (!includeInactive && !child->activeSelf_) continue;
            if (!child->IsAlive()) continue;
            if (!child->WalkFrom(includeInactive, visit)) return false;
        }
        return true;
    }
    void SetScene(Scene* scene);
    void SetParentObject(GameObject* parent);

    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    Scene* scene_ = nullptr;
    bool activeSelf_ = true;
    bool pendingDestroy_ = false;
    // activeInHierarchy as last walked, and the hierarchy epoch it holds for: every switch and
    // re-parent moves the epoch.
    mutable bool activeInHierarchy_ = true;
    mutable uint64_t activeEpoch_ = 0;
};

// GetComponentsInChildren<T> of one root, gathered again only after the hierarchy changed: for
// readers that walk the same large tree every frame.
template <class T>
class ComponentsInChildren {
  public:
    const std::vector<T*>& Of(const GameObject& root, bool includeInactive = false) {
        const uint64_t epoch = GameObject::HierarchyEpoch();
        if (epoch != epoch_ || root.GetInstanceID() != rootId_ || includeInactive != inactive_) {
            list_ = root.GetComponentsInChildren<T>(includeInactive);
            epoch_ = epoch;
            rootId_ = root.GetInstanceID();
            inactive_ = includeInactive;
        }
        return list_;
    }

  private:
    std::vector<T*> list_;
    uint64_t epoch_ = 0;
    uint64_t rootId_ = 0;
    bool inactive_ = false;
};

// ---- Component forwards, defined here because they need GameObject.
template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
    return gameObject_->GetComponentInParent<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace engine
