#pragma once
// Checked reference to an engine object: reads as null once the object is destroyed, so game
// code can test "no longer exists" with `if (!ref)`. Following a dead reference aborts with a
// message naming the type, instead of reading freed memory.
#include <cstddef>
#include <memory>
#include <type_traits>
#include <typeinfo>

#include "platform/core/Object.h"

namespace engine {

namespace detail {
[[noreturn]] void DeadReference(const char* typeName);
}

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : ptr_(object), life_(object ? object->life() : nullptr) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

    // The object, or nullptr when unset or destroyed.
    T* Get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    // True when the reference was set to an object, alive or not (scene data "was wired").
    bool WasSet() const { return ptr_ != nullptr; }

    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }

    void Reset() {
        ptr_ = nullptr;
        life_.reset();
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

  private:
    T* Checked() const {
        T* p = Get();
        if (!p) detail::DeadReference(typeid(T).name());
        return p;
    }

    T* ptr_ = nullptr;
    std::shared_ptr<const LifeState> life_;
};

}  // namespace engine
