/*
 * Sets up a scene and lists its roots, leaving out any already marked dead but not yet freed.
 */
#include "platform/core/Scene.h"

#include "platform/core/GameObject.h"

namespace engine {

Scene::Scene(std::string name, int buildIndex, SceneKind kind)
    : name_(std::move(name)), buildIndex_(buildIndex), kind_(kind) {}

// Defined here because freeing roots_ needs the complete GameObject type.
Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (const auto& r : roots_)
        if (r->IsAlive()) out.push_back(r.get());
    return out;
}

}  // namespace engine
