/*
 * Keeps two maps in step, content name to factory and typeid name to content name, so that a
 * component can be created from its name and a type traced back to it. Check functions sit in
 * separate maps under the same content name. Lookups take a string_view and report an unknown name
 * as null, false or an empty string.
 */
#include "scenes/ComponentRegistry.h"

#include "platform/log/Log.h"

namespace scenes {

void ComponentRegistry::Add(std::string typeName, std::string typeIdName, Factory factory) {
    auto it = namesByTypeId_.find(typeIdName);
    if (it != namesByTypeId_.end()) return;  // registering a type twice is harmless
    if (factories_.count(typeName)) {
        // Two classes sharing a content name would make content ambiguous; keep the first.
        engine::Log::Error("component type name \"" + typeName +
                           "\" is registered by two different classes; the second is ignored");
        return;
    }
    // The content name goes into both maps, so it is copied here and moved only in the next line.
    factories_.emplace(typeName, factory);
    namesByTypeId_.emplace(std::move(typeIdName), std::move(typeName));
}

std::unique_ptr<engine::Component> ComponentRegistry::Create(std::string_view typeName) const {
    auto it = factories_.find(typeName);
    return it == factories_.end() ? nullptr : it->second();
}

bool ComponentRegistry::Contains(std::string_view typeName) const {
    return factories_.find(typeName) != factories_.end();
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> out;
    out.reserve(factories_.size());
    for (const auto& [name, factory] : factories_) out.push_back(name);
    return out;
}

std::string ComponentRegistry::NameOfType(std::string_view typeIdName) const {
    auto it = namesByTypeId_.find(typeIdName);
    return it == namesByTypeId_.end() ? std::string() : it->second;
}

// The pointer leads into the map, so it holds as long as the registry does; adding a check for the
// same type again replaces what it points to.
const ComponentRegistry::SceneCheck* ComponentRegistry::SceneCheckFor(
    std::string_view typeName) const {
    auto it = sceneChecks_.find(typeName);
    return it == sceneChecks_.end() ? nullptr : &it->second;
}

const ComponentRegistry::SceneCheck* ComponentRegistry::ValueCheckFor(
    std::string_view typeName) const {
    auto it = valueChecks_.find(typeName);
    return it == valueChecks_.end() ? nullptr : &it->second;
}

}  // namespace scenes
