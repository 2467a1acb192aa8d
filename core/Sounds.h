#pragma once
// The game's sound effects: recipes synthesized once at start, and the one call every event
// site makes. Nothing plays while the player has switched sound off.
#include <vector>

#include "platform/audio/Synth.h"

enum class Sfx {
    ShopTap,
    PickUp,
    Snap,
    TakeBack,
    Trash,
    Refused,
    FightStart,
    Hit,
    Death,
    Win,
    Lose,
    WheelTick,
    Prize
};

class Sounds {
  public:
    static const char* Name(Sfx effect);
    static std::vector<engine::EffectRecipe> Recipes();
    // Renders every recipe into the engine's bank; later calls do nothing.
    static void Load();

    static void Play(Sfx effect);
    // A hit louder and deeper the more damage it dealt, against a fighter's full health.
    static void Hit(float damage, float fullHealth);
};
