#pragma once
// The play API: game code names an effect, the engine records the request and, when an audio
// output is attached, starts a voice on the mixer. Headless runs attach no output, so every
// request is only recorded, which is what tests and the bot read.
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/Mixer.h"
#include "platform/audio/Synth.h"

namespace engine {

class Audio {
  public:
    static constexpr int kSampleRate = 44100;

    // Renders a recipe into the bank under its name, replacing an effect of the same name.
    static void Register(const EffectRecipe& recipe);
    static bool Has(std::string_view name);
    static const SoundBuffer* Find(std::string_view name);

    // Plays a registered effect. An unknown name is logged once per call and skipped.
    static void Play(std::string_view name, float gain = 1.0f, float pitch = 1.0f);

    // The backend attaches itself while a device is open and pulls samples through Mix.
    static void SetOutputAttached(bool attached);
    static bool OutputAttached();
    static void Mix(float* out, int frames);
    static Mixer& mixer();

    struct Played {
        std::string name;
        float gain;
        float pitch;
    };
    // The most recent requests, oldest first (the oldest half is dropped past 8192).
    static const std::vector<Played>& played();
    static void ClearRecord();
};

}  // namespace engine
