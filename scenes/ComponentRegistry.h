#pragma once
// Maps the type names written in content ("type": "RagdollHolder") to factories. Each module
// offers an explicit registration function (for example `void RegisterFightComponents(
// ComponentRegistry&)`) that the app calls at start-up: static-initialiser registration would be
// dropped by the linker, since nothing references those objects in a static library.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/Component.h"
#include "scenes/SceneNeeds.h"

namespace scenes {

class ComponentRegistry {
  public:
    using Factory = std::unique_ptr<engine::Component> (*)();

    template <class T>
    void Register() {
        static_assert(std::is_base_of_v<engine::Component, T>, "only components can be registered");
        Add(T::kTypeName, typeid(T).name(),
            [] { return std::unique_ptr<engine::Component>(std::make_unique<T>()); });
    }

    // A new default-constructed component, or null when the name is not registered.
    std::unique_ptr<engine::Component> Create(std::string_view typeName) const;
    bool Contains(std::string_view typeName) const;
    // Registered names in alphabetical order, for error hints and tools.
    std::vector<std::string> Names() const;
    // The content name of a C++ type given its typeid name; empty when not registered.
    std::string NameOfType(std::string_view typeIdName) const;

    // What a registered type needs from the scene it is placed in (see SceneNeeds).
    using SceneCheck = std::function<void(const engine::Component&, SceneNeeds&)>;
    template <class T>
    void AddSceneCheck(std::function<void(const T&, SceneNeeds&)> check) {
        sceneChecks_[std::string(T::kTypeName)] = [check](const engine::Component& c,
                                                          SceneNeeds& needs) {
            check(static_cast<const T&>(c), needs);
        };
    }
    // Null when the type needs nothing of its scene.
    const SceneCheck* SceneCheckFor(std::string_view typeName) const;

    // What a registered type's own values must be for play to work (a price above 0, a
    // non-empty list), checked in templates and scenes alike once references are bound.
    // SceneNeeds::FindByName finds nothing there: use AddSceneCheck for what the scene holds.
    template <class T>
    void AddValueCheck(std::function<void(const T&, SceneNeeds&)> check) {
        valueChecks_[std::string(T::kTypeName)] = [check](const engine::Component& c,
                                                          SceneNeeds& needs) {
            check(static_cast<const T&>(c), needs);
        };
    }
    const SceneCheck* ValueCheckFor(std::string_view typeName) const;

  private:
    void Add(std::string typeName, std::string typeIdName, Factory factory);

    std::map<std::string, Factory, std::less<>> factories_;
    std::map<std::string, std::string, std::less<>> namesByTypeId_;
    std::map<std::string, SceneCheck, std::less<>> sceneChecks_;
    std::map<std::string, SceneCheck, std::less<>> valueChecks_;
};

}  // namespace scenes
