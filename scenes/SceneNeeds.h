#pragma once
// What a component needs from the scene around it that its own fields cannot say: an object it
// finds by name, an animator (with a trigger) on an object its field points at. A component type
// registers its check with ComponentRegistry::AddSceneCheck; the loader runs it on every such
// component of a scene file once the scene's references are bound, so scene data that would
// fail silently in the game is named at load instead.
#include <string>
#include <string_view>

#include "platform/core/GameObject.h"

namespace scenes {

class SceneNeeds {
  public:
    virtual ~SceneNeeds() = default;

    // The first object of the scene with this name, inactive ones included; null when none.
    virtual engine::GameObject* FindByName(std::string_view name) const = 0;
    // Reports a problem with `field` of the checked component, or with the component itself
    // when `field` is empty.
    virtual void Missing(std::string_view field, std::string reason) = 0;

    // `on` must carry an Animator whose controller declares the trigger `trigger`.
    void NeedTrigger(std::string_view field, const engine::GameObject* on, std::string_view trigger,
                     std::string_view why);
};

}  // namespace scenes
