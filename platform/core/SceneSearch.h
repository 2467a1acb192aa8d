/*
 * Looks for components of one type across the live scenes, root by root, returning either the
 * first match or all of them in walk order.
 */
#pragma once
// Scene-wide searches by type; separate because they need the Engine's scene list.
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace engine {

template <class T>
T* GameObject::FindObjectOfType(bool includeInactive) {
    T* found = nullptr;
    Engine::Current().ForEachLiveScene([&](Scene& scene) {
        for (GameObject* root : scene.GetRootGameObjects()) {
            // Returns from the lambda only: the remaining scenes are still visited, but each stops
            // at its first root.
            if (found) return;
            found = root->GetComponentInChildren<T>(includeInactive);
        }
    });
    return found;
}

template <class T>
std::vector<T*> GameObject::FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    Engine::Current().ForEachLiveScene([&](Scene& scene) {
        for (GameObject* root : scene.GetRootGameObjects())
            for (T* t : root->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    });
    return out;
}

}  // namespace engine
