#pragma once
// Base of everything the engine owns: game objects and their components. Game code never owns
// an Object; it holds a Ref<T> (Ref.h), which reads as null once the object is destroyed.
#include <cstdint>
#include <memory>

namespace engine {

class GameObject;

// Shared with every Ref to the object; flipped when the object is destroyed.
struct LifeState {
    bool alive = true;
};

class Object {
  public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // Unique for the engine's lifetime; never reused.
    uint64_t GetInstanceID() const { return id_; }
    bool IsAlive() const { return life_->alive; }
    const std::shared_ptr<LifeState>& life() const { return life_; }

    // Destroy at the end of the current frame (after every update of this frame has run).
    // A delay in game seconds postpones it. Destroying a GameObject destroys its subtree.
    static void Destroy(Object* object, float delaySeconds = 0.0f);
    // Destroy now. For tools, loaders and tests; game code uses Destroy.
    static void DestroyImmediate(Object* object);
    // Keep this root object (or the root above it) across scene loads.
    static void DontDestroyOnLoad(GameObject* object);

  protected:
    Object();

  private:
    friend class Engine;
    uint64_t id_;
    std::shared_ptr<LifeState> life_;
};

}  // namespace engine
