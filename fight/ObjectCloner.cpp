/*
 * Creates an empty object at this pose, named with a running number kept in the player
 * preferences, so the count survives a restart.
 */
#include "fight/ObjectCloner.h"

#include "platform/log/Log.h"
#include "platform/prefs/PlayerPrefs.h"

// The key comes from defaultName, so cloners with the same name share one count; an unset key
// reads as 0.
int ObjectCloner::index() const {
    return engine::PlayerPrefs::GetInt(defaultName + "-", 0);
}

void ObjectCloner::SetIndex(int value) {
    engine::PlayerPrefs::SetInt(defaultName + "-", value);
    engine::PlayerPrefs::Save();
}

void ObjectCloner::Cloner() {
    auto* go = engine::GameObject::Create(std::to_string(index()) + " " + defaultName,
                                          defaultParent ? &defaultParent->transform() : nullptr);
    go->transform().SetPositionAndRotation(transform().position(), transform().rotation());
    go->transform().SetLocalScale(transform().localScale());
    // Advanced after naming, so the log shows the next number.
    SetIndex(index() + 1);
    engine::Log::Info("Object Cloned : index : " + std::to_string(index()));
}

void ObjectCloner::ResetIndex() {
    SetIndex(0);
    engine::Log::Info("ObjectCloner : Index Reset to 0");
}
