#pragma once
// An object pool, behind the fight's hit effects: copies of one template made up front, handed
// out on request, with a fresh copy when it runs empty (unless told not to).
#include <deque>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UIEvent.h"

namespace TavoGames {

// When a pool fills itself.
enum class PoolType : int { Awake = 0, Start = 1, GameStarted = 2, CustomEvent = 3 };

class SomePool : public engine::Behaviour {
    COMPONENT(SomePool)
  public:
    engine::Ref<engine::GameObject> PooledObject;
    int Count = 0;
    PoolType CreateType = PoolType::Awake;
    // With CustomEvent: raising it fills the pool. Owned by whoever raises it.
    engine::UIEvent* Create = nullptr;
    bool CreateNewIfNull = true;
    bool PoolIsCreated = false;
    std::deque<engine::Ref<engine::GameObject>> PooledObjects;

    engine::GameObject* GetPoolObject(bool setActive);
    void AddPoolObject(engine::GameObject* object, bool setActive);
    void Fill();

    void Awake() override;
    void Start() override;
    void VisitFields(engine::FieldVisitor& v) override {
        FIELD(v, PooledObject);
        FIELD(v, Count);
        FIELD(v, CreateType);
        FIELD(v, CreateNewIfNull);
    }

  private:
    engine::GameObject* MakeCopy(engine::Transform* parent);
};

}  // namespace TavoGames

template <>
struct engine::EnumNames<TavoGames::PoolType> {
    static constexpr std::pair<const char*, TavoGames::PoolType> items[] = {
        {"Awake", TavoGames::PoolType::Awake},
        {"Start", TavoGames::PoolType::Start},
        {"GameStarted", TavoGames::PoolType::GameStarted},
        {"CustomEvent", TavoGames::PoolType::CustomEvent}};
};

using TavoGames::PoolType;
using TavoGames::SomePool;
