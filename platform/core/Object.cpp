/*
 * Gives each engine object its id and life record, and passes requests to destroy or keep one on
 * to the current Engine, ignoring null and dead objects.
 */
#include "platform/core/Object.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace engine {
namespace {
// Starts at 1, so an id of 0 can stand for no object, as in ComponentsInChildren.
std::atomic<uint64_t> gNextId{1};
}

Object::Object() : id_(gNextId++), life_(std::make_shared<LifeState>()) {}

Object::~Object() {
    // Covers objects freed without DestroyNow, such as those dropped with their scene.
    life_->alive = false;
}

void Object::Destroy(Object* object, float delaySeconds) {
    if (!object || !object->IsAlive()) return;
    Engine::Current().RequestDestroy(*object, delaySeconds);
}

void Object::DestroyImmediate(Object* object) {
    if (!object || !object->IsAlive()) return;
    Engine::Current().DestroyNow(*object);
}

void Object::DontDestroyOnLoad(GameObject* object) {
    if (!object || !object->IsAlive()) return;
    Engine::Current().MakePersistent(*object);
}

namespace detail {
void DeadReference(const char* typeName) {
    std::fprintf(stderr,
                 "fatal: followed a reference to a destroyed or unset %s; test it with `if (ref)` "
                 "before use\n",
                 typeName);
    std::abort();
}
}  // namespace detail

}  // namespace engine
