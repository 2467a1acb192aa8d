#pragma once
// The level's phase, shared by every subsystem. Readers compare the numbers (a phase below
// Running means the player is still selecting or crafting), so they never change.
#include <utility>

#include "platform/core/Fields.h"

enum class Phases : int {
    BodySelecting = 0,
    Crafting = 1,
    Running = 2,
    Fighting = 3,
    StartFighting = 4,
    End = 5
};

// How a level is staged; fight and camera code branch on it.
enum class GameType : int { TwoD = 0, ThreeD = 1 };

namespace engine {
template <>
struct EnumNames<GameType> {
    static constexpr std::pair<const char*, GameType> items[] = {{"TwoD", GameType::TwoD},
                                                                 {"ThreeD", GameType::ThreeD}};
};
}  // namespace engine
