#pragma once
// Short sound effects built from a recipe instead of sound files: each effect is one or more
// tone segments (a waveform sweeping between two pitches under an attack / decay envelope)
// mixed with optional noise, rendered once into a mono float buffer.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

enum class Wave { Sine, Square, Triangle, Saw, Noise };

struct ToneSegment {
    Wave wave = Wave::Sine;
    float startSeconds = 0.0f;  // offset of this segment inside the effect
    float seconds = 0.1f;
    float fromHz = 440.0f;
    float toHz = 440.0f;  // exponential sweep from fromHz to toHz over the segment
    float volume = 0.5f;
    float attack = 0.005f;  // seconds of linear rise; the rest decays exponentially
    float decay = 6.0f;     // decay rate: larger dies faster
};

struct EffectRecipe {
    std::string name;
    std::vector<ToneSegment> segments;
    uint32_t noiseSeed = 1;  // noise is drawn from its own generator so renders repeat
};

struct SoundBuffer {
    int sampleRate = 0;
    std::vector<float> samples;  // mono, -1 … 1

    double Seconds() const {
        return sampleRate ? static_cast<double>(samples.size()) / sampleRate : 0.0;
    }
    float Peak() const;
    std::vector<int16_t> ToInt16() const;
};

class Synth {
  public:
    // Length of a recipe: the end of its last segment.
    static float Duration(const EffectRecipe& recipe);
    static SoundBuffer Render(const EffectRecipe& recipe, int sampleRate);
};

}  // namespace engine
