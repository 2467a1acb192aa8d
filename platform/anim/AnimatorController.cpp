/*
 * Keeps animator controllers by name in a service of the current engine and answers lookups on
 * their states and parameters. Register stores a controller, Find fetches it, and the field type
 * at the end uses Find to turn a name in content into a shared pointer, so registration has to
 * come before reading.
 */
#include "platform/anim/AnimatorController.h"

#include <map>

#include "platform/core/Engine.h"

namespace engine {
namespace {

class AnimatorControllerRegistry final : public EngineService {
  public:
    // The transparent std::less<> lets Find search with a string_view without building a
    // std::string.
    std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> byName;
};

AnimatorControllerRegistry& Registry() {
    return Engine::Current().Service<AnimatorControllerRegistry>();
}

using ControllerPtr = std::shared_ptr<const AnimatorController>;

// Copies the pointer, not the controller, so a cloned field shares the asset with its source and
// the clone map is not needed.
void CopyController(void* dst, const void* src, const CloneMap&) {
    *static_cast<ControllerPtr*>(dst) = *static_cast<const ControllerPtr*>(src);
}

void ReadController(void* dst, const FieldReader& in, FieldReadContext& ctx) {
    auto& slot = *static_cast<ControllerPtr*>(dst);
    if (in.IsNull()) {
        slot.reset();
        return;
    }
    // A wrong type or an unknown name reports an error and leaves the field's earlier value; only
    // null clears it.
    if (!in.IsString()) {
        ctx.Error(in, "expected the name of an animator controller (string) or null");
        return;
    }
    const std::string name = in.AsString();
    ControllerPtr found = AnimatorController::Find(name);
    if (!found) {
        ctx.Error(in, "unknown animator controller \"" + name + "\"");
        return;
    }
    slot = std::move(found);
}

}  // namespace

int AnimatorController::StateIndex(std::string_view stateName) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName) return static_cast<int>(i);
    return -1;
}

int AnimatorController::defaultStateIndex() const {
    if (states.empty()) return -1;
    if (defaultState.empty()) return 0;
    // With states Idle and Run, a default of "Run" gives 1, while an unknown name falls back to 0.
    const int index = StateIndex(defaultState);
    return index >= 0 ? index : 0;
}

const AnimatorParameter* AnimatorController::FindParameter(std::string_view parameterName) const {
    for (const auto& p : parameters)
        if (p.name == parameterName) return &p;
    return nullptr;
}

bool AnimatorController::FirstUndeclaredUse(std::string_view parameterName) const {
    if (FindParameter(parameterName)) return false;
    return undeclaredUsed_.emplace(parameterName).second;
}

std::shared_ptr<const AnimatorController> AnimatorController::Register(
    std::shared_ptr<AnimatorController> controller) {
    if (!controller) return nullptr;
    // Sorting needs the mutable pointer, so it comes before the conversion to a const one.
    for (auto& state : controller->states) state.clip.SortByTime();
    ControllerPtr shared = std::move(controller);
    Registry().byName[shared->name] = shared;
    return shared;
}

std::shared_ptr<const AnimatorController> AnimatorController::Find(
    std::string_view controllerName) {
    auto& map = Registry().byName;
    auto it = map.find(controllerName);
    return it == map.end() ? nullptr : it->second;
}

template <>
const FieldType& FieldTypeOf<std::shared_ptr<const AnimatorController>>() {
    static const FieldType t{"AnimatorController", &CopyController, &ReadController};
    return t;
}

}  // namespace engine
