#pragma once
// A loaded scene: the root objects it owns. The engine keeps the active scene, the scene of
// objects that survive loads, and a store of templates that are never awake.
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

enum class SceneKind { Regular, Persistent, Templates };

class Scene {
  public:
    Scene(std::string name, int buildIndex, SceneKind kind);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    int buildIndex() const { return buildIndex_; }
    SceneKind kind() const { return kind_; }
    // Objects in a live scene run; template objects only wait to be instanced.
    bool isLive() const { return kind_ != SceneKind::Templates; }

    int rootCount() const { return static_cast<int>(roots_.size()); }
    GameObject* GetRoot(int index) const { return roots_.at(index).get(); }
    std::vector<GameObject*> GetRootGameObjects() const;

  private:
    friend class GameObject;
    friend class Engine;
    friend class Transform;
    std::string name_;
    int buildIndex_;
    SceneKind kind_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
