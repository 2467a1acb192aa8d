#pragma once
// Small enumerations of the physics layer. The numeric values are the ones content stores.
#include <cstdint>
#include <utility>

#include "platform/core/Fields.h"

namespace engine {

// Freeze flags, summed in content (106, 122 and 126 are common). Rotations freeze about world
// axes.
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) != 0;
}

// How AddForce / AddTorque treat their argument.
enum class ForceMode : int {
    Force = 0,           // mass-dependent, spread over the step
    Impulse = 1,         // mass-dependent, at once
    VelocityChange = 2,  // mass-independent, at once
    Acceleration = 5,    // mass-independent, spread over the step
};

// Whether a query sees trigger colliders. UseGlobal follows Physics::queriesHitTriggers.
enum class QueryTriggerInteraction : int { UseGlobal = 0, Ignore = 1, Collide = 2 };

// One translational or rotational degree of freedom of a ConfigurableJoint.
enum class ConfigurableJointMotion : int { Locked = 0, Limited = 1, Free = 2 };

template <>
struct EnumNames<ForceMode> {
    static constexpr std::pair<const char*, ForceMode> items[] = {
        {"Force", ForceMode::Force},
        {"Impulse", ForceMode::Impulse},
        {"VelocityChange", ForceMode::VelocityChange},
        {"Acceleration", ForceMode::Acceleration}};
};
template <>
struct EnumNames<ConfigurableJointMotion> {
    static constexpr std::pair<const char*, ConfigurableJointMotion> items[] = {
        {"Locked", ConfigurableJointMotion::Locked},
        {"Limited", ConfigurableJointMotion::Limited},
        {"Free", ConfigurableJointMotion::Free}};
};

}  // namespace engine
