#pragma once
// The audio device for window runs: opens SDL's default output, attaches the engine's mixer to
// it and pulls mixed samples on SDL's audio thread. With no device the game plays on silently.
#include <cstdint>
#include <memory>

namespace app {

class SdlAudio {
  public:
    // Returns null, after one info line, when no device opens.
    static std::unique_ptr<SdlAudio> Open();
    ~SdlAudio();
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

  private:
    explicit SdlAudio(uint32_t device) : device_(device) {}
    uint32_t device_;
};

}  // namespace app
