/*
 * Creates one game object, marks it to survive scene loads and attaches the behaviour that does
 * all the reminder work.
 */
#include "services/CorvelNotifications.h"

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "services/CorvelNotificationsBehaviour.h"

namespace Corvel::Notifications {

void CorvelNotifications::Init() {
    engine::GameObject* go = engine::GameObject::Create(ObjectName);
    engine::Object::DontDestroyOnLoad(go);
    go->AddComponent<CorvelNotificationsBehaviour>();
}

}  // namespace Corvel::Notifications
