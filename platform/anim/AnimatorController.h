#pragma once
// The asset an Animator plays: declared parameters, and states that each play one clip and leave
// through transitions on those parameters. Controllers are shared, immutable once registered, and
// held by name in a registry of the current engine, so content and game data name them.
//
// Content writes a controller field as the controller's name ("controller": "FrogLeg"); the name
// must be registered before the objects that use it are read.
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/core/Fields.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
template <>
struct EnumNames<AnimatorParameterType> {
    static constexpr std::pair<const char*, AnimatorParameterType> items[] = {
        {"Float", AnimatorParameterType::Float},
        {"Int", AnimatorParameterType::Int},
        {"Bool", AnimatorParameterType::Bool},
        {"Trigger", AnimatorParameterType::Trigger}};
};

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultValue = 0;  // bools and triggers: non-zero is true

    void VisitFields(FieldVisitor& v) {
        FIELD(v, name);
        FIELD(v, type);
        FIELD(v, defaultValue);
    }
};

// If / IfNot test a bool or a trigger; Greater / Less compare a float or int with `threshold`;
// Equals / NotEqual compare an int.
enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };
template <>
struct EnumNames<ConditionMode> {
    static constexpr std::pair<const char*, ConditionMode> items[] = {
        {"If", ConditionMode::If},           {"IfNot", ConditionMode::IfNot},
        {"Greater", ConditionMode::Greater}, {"Less", ConditionMode::Less},
        {"Equals", ConditionMode::Equals},   {"NotEqual", ConditionMode::NotEqual}};
};

struct AnimatorCondition {
    ConditionMode mode = ConditionMode::If;
    std::string parameter;
    float threshold = 0;

    void VisitFields(FieldVisitor& v) {
        FIELD(v, mode);
        FIELD(v, parameter);
        FIELD(v, threshold);
    }
};

// Taken when every condition holds and, with `hasExitTime`, once the state has played
// `exitTime` of its clip (1 = one full pass). Triggers it tests are consumed when it is taken.
struct AnimatorTransition {
    std::string destination;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;

    void VisitFields(FieldVisitor& v) {
        FIELD(v, destination);
        FIELD(v, conditions);
        FIELD(v, hasExitTime);
        FIELD(v, exitTime);
    }
};

// Plays at `speed`, times the float parameter `speedParameter` when one is named. A negative
// product plays the clip backwards.
struct AnimatorState {
    std::string name;
    AnimationClip clip;
    float speed = 1;
    std::string speedParameter;
    std::vector<AnimatorTransition> transitions;

    void VisitFields(FieldVisitor& v) {
        FIELD(v, name);
        FIELD(v, clip);
        FIELD(v, speed);
        FIELD(v, speedParameter);
        FIELD(v, transitions);
    }
};

class AnimatorController {
  public:
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::string defaultState;  // empty: the first state

    // -1 when there is no such state.
    int StateIndex(std::string_view stateName) const;
    int defaultStateIndex() const;
    const AnimatorParameter* FindParameter(std::string_view parameterName) const;
    // True the first time a parameter this controller does not declare is asked for, so an
    // animator warns once per controller and name instead of every frame.
    bool FirstUndeclaredUse(std::string_view parameterName) const;

    // ---- the registry of the current engine
    // Sorts the clips' keys and events, then stores the controller under its name, replacing an
    // earlier one of that name (animators already playing the old one keep it).
    static std::shared_ptr<const AnimatorController> Register(
        std::shared_ptr<AnimatorController> controller);
    // Null when no controller has that name.
    static std::shared_ptr<const AnimatorController> Find(std::string_view controllerName);

    void VisitFields(FieldVisitor& v) {
        FIELD(v, name);
        FIELD(v, parameters);
        FIELD(v, states);
        FIELD(v, defaultState);
    }

  private:
    mutable std::set<std::string, std::less<>> undeclaredUsed_;
};

// Controller fields are written in content as a registered name, or null.
template <>
const FieldType& FieldTypeOf<std::shared_ptr<const AnimatorController>>();

}  // namespace engine
