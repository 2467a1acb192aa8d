/*
 * Describes the effects as tone segments, registers them with the engine's audio once and plays
 * them by name. Play and Hit test the sound setting before calling Load, so the first effect heard
 * registers the whole set if nothing did so earlier. The text from Name is the only link between
 * an Sfx value and its recipe, so the two must match exactly.
 */
#include "core/Sounds.h"

#include <algorithm>

#include "core/Data.h"
#include "platform/audio/Audio.h"

using engine::EffectRecipe;
using engine::ToneSegment;
using engine::Wave;

namespace {

ToneSegment Tone(Wave wave, float at, float seconds, float fromHz, float toHz, float volume,
                 float decay) {
    return ToneSegment{wave, at, seconds, fromHz, toHz, volume, 0.004f, decay};
}

bool loaded = false;

}  // namespace

// A new effect needs an enumerator, a case here and a recipe under the same string. The string may
// differ from the enumerator, as ShopTap and "Tap" do.
const char* Sounds::Name(Sfx effect) {
    switch (effect) {
        case Sfx::ShopTap:
            return "Tap";
        case Sfx::PickUp:
            return "PickUp";
        case Sfx::Snap:
            return "Snap";
        case Sfx::TakeBack:
            return "TakeBack";
        case Sfx::Trash:
            return "Trash";
        case Sfx::Refused:
            return "Refused";
        case Sfx::FightStart:
            return "FightStart";
        case Sfx::Hit:
            return "Hit";
        case Sfx::Death:
            return "Death";
        case Sfx::Win:
            return "Win";
        case Sfx::Lose:
            return "Lose";
        case Sfx::WheelTick:
            return "WheelTick";
        case Sfx::Prize:
            return "Prize";
    }
    // Reached only by a value outside the enumerators.
    return "";
}

// Segments of one recipe may overlap, since each has its own start time. In Win the second note
// starts at 0.14 while the first lasts until 0.16; in Refused the second starts at 0.12, after the
// first ended at 0.1, which leaves a short gap.
std::vector<EffectRecipe> Sounds::Recipes() {
    // Bright, short and pitched for the crafting taps; noisy and low for the fight; a rising
    // chord to win and a falling one to lose.
    return {
        {"Tap", {Tone(Wave::Sine, 0, 0.06f, 1200, 1500, 0.5f, 40)}, 1},
        {"PickUp", {Tone(Wave::Triangle, 0, 0.12f, 420, 900, 0.55f, 14)}, 2},
        {"Snap",
         {Tone(Wave::Square, 0, 0.05f, 900, 600, 0.35f, 50),
          Tone(Wave::Noise, 0, 0.04f, 1, 1, 0.25f, 70)},
         3},
        {"TakeBack", {Tone(Wave::Triangle, 0, 0.14f, 900, 380, 0.5f, 12)}, 4},
        {"Trash",
         {Tone(Wave::Noise, 0, 0.25f, 1, 1, 0.35f, 12),
          Tone(Wave::Saw, 0, 0.22f, 300, 90, 0.3f, 10)},
         5},
        {"Refused",
         {Tone(Wave::Square, 0, 0.1f, 180, 170, 0.35f, 8),
          Tone(Wave::Square, 0.12f, 0.14f, 140, 130, 0.35f, 8)},
         6},
        {"FightStart",
         {Tone(Wave::Saw, 0, 0.18f, 220, 440, 0.4f, 5),
          Tone(Wave::Square, 0.16f, 0.3f, 440, 440, 0.3f, 6),
          Tone(Wave::Noise, 0, 0.12f, 1, 1, 0.2f, 25)},
         7},
        {"Hit",
         {Tone(Wave::Noise, 0, 0.12f, 1, 1, 0.5f, 30),
          Tone(Wave::Sine, 0, 0.14f, 180, 70, 0.6f, 18)},
         8},
        {"Death",
         {Tone(Wave::Saw, 0, 0.6f, 400, 60, 0.45f, 4), Tone(Wave::Noise, 0, 0.3f, 1, 1, 0.25f, 10)},
         9},
        {"Win",
         {Tone(Wave::Triangle, 0, 0.16f, 523, 523, 0.45f, 6),
          Tone(Wave::Triangle, 0.14f, 0.16f, 659, 659, 0.45f, 6),
          Tone(Wave::Triangle, 0.28f, 0.4f, 784, 784, 0.5f, 4)},
         10},
        {"Lose",
         {Tone(Wave::Triangle, 0, 0.2f, 392, 392, 0.45f, 5),
          Tone(Wave::Triangle, 0.18f, 0.2f, 330, 330, 0.45f, 5),
          Tone(Wave::Triangle, 0.36f, 0.45f, 262, 240, 0.5f, 3)},
         11},
        {"WheelTick", {Tone(Wave::Square, 0, 0.025f, 2000, 1800, 0.4f, 60)}, 12},
        {"Prize",
         {Tone(Wave::Sine, 0, 0.12f, 880, 880, 0.4f, 8),
          Tone(Wave::Sine, 0.1f, 0.12f, 1175, 1175, 0.4f, 8),
          Tone(Wave::Sine, 0.2f, 0.35f, 1760, 1760, 0.4f, 5)},
         13},
    };
}

void Sounds::Load() {
    if (loaded) return;
    for (const EffectRecipe& recipe : Recipes()) engine::Audio::Register(recipe);
    loaded = true;
}

void Sounds::Play(Sfx effect) {
    if (!Data::Sound()) return;
    Load();
    engine::Audio::Play(Name(effect));
}

void Sounds::Hit(float damage, float fullHealth) {
    if (!Data::Sound()) return;
    Load();
    // Damage 25 of 100 gives a share of 0.25, and so 0.5125 and 1.125 for the two values passed
    // below. The clamp stops a blow beyond full health at 1.0 and 0.75. A full health of zero or
    // less avoids the division and takes the middle share, 0.5.
    const float share = fullHealth > 0.0f ? std::clamp(damage / fullHealth, 0.0f, 1.0f) : 0.5f;
    engine::Audio::Play(Name(Sfx::Hit), 0.35f + 0.65f * share, 1.25f - 0.5f * share);
}
