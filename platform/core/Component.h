#pragma once
// A component lives on one GameObject, which owns it. Plain components hold data (Transform,
// RectTransform); behaviours (Behaviour.h) also take part in the lifecycle.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/Fields.h"
#include "platform/core/Object.h"

namespace engine {

class Behaviour;
class GameObject;
class Transform;

// Declares the type name and the factory that cloning uses. Put it first in every concrete
// component class: `class Mover : public Behaviour { COMPONENT(Mover) ... };`
#define COMPONENT(Type)                                             \
  public:                                                           \
    using ComponentSelf = Type;                                     \
    static constexpr const char* kTypeName = #Type;                 \
    static inline const char kTypeKey = 0;                          \
    const char* TypeName() const override {                         \
        return kTypeName;                                           \
    }                                                               \
    const void* TypeKey() const override {                          \
        return &kTypeKey;                                           \
    }                                                               \
    std::unique_ptr<::engine::Component> NewSame() const override { \
        return std::make_unique<Type>();                            \
    }                                                               \
                                                                    \
  private:

class Component : public Object {
  public:
    GameObject& gameObject() const { return *gameObject_; }
    // Kept beside the object: an object's transform never changes, and per-step code asks a
    // component for it far more often than for anything else of its object.
    Transform& transform() const { return *transform_; }
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(std::string_view tag) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

    virtual const char* TypeName() const = 0;
    // One address per concrete type: lookups of a final type compare it instead of casting.
    virtual const void* TypeKey() const = 0;
    // This component as a behaviour, or null; cheaper than a cast on per-step paths.
    virtual Behaviour* AsBehaviour() { return nullptr; }
    // A fresh, default-constructed component of the same concrete type.
    virtual std::unique_ptr<Component> NewSame() const = 0;
    // Lists the fields that content sets and cloning copies.
    virtual void VisitFields(FieldVisitor&) {}

  protected:
    Component() = default;

  private:
    friend class GameObject;
    GameObject* gameObject_ = nullptr;
    Transform* transform_ = nullptr;
};

namespace detail {
// A final class that declares itself with COMPONENT: nothing derives from it, so its type key
// identifies every instance.
template <class T>
concept ExactComponent = std::is_final_v<T> && requires {
    typename T::ComponentSelf;
} && std::is_same_v<typename T::ComponentSelf, T>;

// Whether `c` is a T, remembered per concrete type: a failed cast compares type names along the
// whole class tree, and the UI walks ask it of every component on each pointer move.
template <class T>
T* CastThroughTypeCache(Component* c) {
    // Direct-mapped: a type that lands on another's slot just casts again and takes it over.
    struct Slot {
        const std::type_info* type = nullptr;
        bool isT = false;
    };
    thread_local std::array<Slot, 256> slots;
    const std::type_info* type = &typeid(*c);
    const uint64_t mixed = (reinterpret_cast<uintptr_t>(type) >> 3) * 0x9E3779B97F4A7C15ull;
    Slot& slot = slots[mixed >> 56];
    if (slot.type != type) slot = {type, dynamic_cast<T*>(c) != nullptr};
    return slot.isT ? static_cast<T*>(c) : nullptr;
}
}  // namespace detail

// `c` as a T, or null. Component lookups go through here.
template <class T>
T* ComponentCast(Component* c) {
    if constexpr (detail::ExactComponent<T>)
        return c->TypeKey() == &T::kTypeKey ? static_cast<T*>(c) : nullptr;
    else if constexpr (std::is_same_v<T, Behaviour>)
        return c->AsBehaviour();
    else if constexpr (std::is_base_of_v<Component, T>)
        return detail::CastThroughTypeCache<T>(c);
    else
        return dynamic_cast<T*>(c);
}

}  // namespace engine

// The member templates above need the whole GameObject; bringing it in here means a file that
// includes only a component header still gets their definitions.
#include "platform/core/GameObject.h"
