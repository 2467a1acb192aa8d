/*
 * Keeps inactive copies of a template in a queue: taken from the front, returned to the back. Fill
 * runs from Awake, Start or an event according to CreateType; with GameStarted neither hook fills
 * it, so a caller must.
 */
#include "fight/SomePool.h"

#include "platform/core/Engine.h"
#include "platform/log/Log.h"

namespace TavoGames {

void SomePool::Awake() {
    if (CreateType == PoolType::Awake) Fill();
}

void SomePool::Start() {
    if (CreateType == PoolType::Start) {
        Fill();
    } else if (CreateType == PoolType::CustomEvent) {
        if (!Create) {
            engine::Log::Error("Tavo Pool Error : Event is Null");
            return;
        }
        // The event may outlive this pool, so the listener holds a Ref and does nothing once the
        // pool is gone.
        engine::Ref<SomePool> self(this);
        Create->AddListener([self] {
            if (self) self->Fill();
        });
    }
}

engine::GameObject* SomePool::MakeCopy(engine::Transform* parent) {
    engine::GameObject* copy = engine::Engine::Current().Instantiate(*PooledObject, parent);
    copy->SetActive(false);
    return copy;
}

void SomePool::Fill() {
    // Makes a second call harmless, such as the event being raised twice.
    if (PoolIsCreated) return;
    if (!PooledObject) {
        engine::Log::Error("Tavo Error : Pooled Object is Null");
        return;
    }
    for (int i = 0; i < Count; ++i) PooledObjects.emplace_back(MakeCopy(&transform()));
    PoolIsCreated = true;
}

engine::GameObject* SomePool::GetPoolObject(bool setActive) {
    // Handed-out objects may have been destroyed with their users; they are no longer ours.
    while (!PooledObjects.empty() && !PooledObjects.front()) PooledObjects.pop_front();
    if (PooledObjects.empty()) {
        if (!CreateNewIfNull || !PooledObject) return nullptr;
        // Unlike the copies made up front, this one has no parent.
        PooledObjects.emplace_back(MakeCopy(nullptr));
    }
    engine::GameObject* go = PooledObjects.front().Get();
    PooledObjects.pop_front();
    if (setActive) go->SetActive(true);
    return go;
}

// Here setActive means the object is switched off on return; with false its active state is left
// to the caller.
void SomePool::AddPoolObject(engine::GameObject* object, bool setActive) {
    if (!object) return;
    if (setActive) object->SetActive(false);
    PooledObjects.emplace_back(object);
}

}  // namespace TavoGames
