#pragma once
// Mixes a few voices of rendered effects into one mono stream. The game thread starts voices
// and the audio device's thread pulls samples, so both sides take the lock.
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio/Synth.h"

namespace engine {

class Mixer {
  public:
    explicit Mixer(int voiceCount = 8);

    // Starts `buffer` at `gain`, read `pitch` times faster. With every voice busy the one
    // nearest its end gives way, so a burst of hits never silences the newest.
    void Start(std::shared_ptr<const SoundBuffer> buffer, float gain = 1.0f, float pitch = 1.0f);
    // Writes `frames` mono samples (silence where nothing plays); voices that reach their end
    // are freed.
    void Mix(float* out, int frames);
    void StopAll();
    int ActiveVoices() const;

  private:
    struct Voice {
        std::shared_ptr<const SoundBuffer> buffer;
        double position = 0.0;
        float gain = 1.0f;
        float step = 1.0f;
    };
    mutable std::mutex lock_;
    std::vector<Voice> voices_;
};

}  // namespace engine
