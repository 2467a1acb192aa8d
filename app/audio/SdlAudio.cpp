#include "app/audio/SdlAudio.h"

#include <SDL.h>

#include <cstdio>
#include <string>
#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <unistd.h>
#endif

#include "core/Sounds.h"
#include "platform/audio/Audio.h"
#include "platform/log/Log.h"

namespace app {
namespace {

void Pull(void* /*user*/, Uint8* stream, int bytes) {
    engine::Audio::Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(sizeof(float)));
}

// ALSA writes its own complaints to stderr when there is no sound card; they are held back while
// the device opens, so a machine without sound gets the game's one line instead of a dozen.
class QuietStderr {
  public:
    QuietStderr() {
#if defined(__unix__) || defined(__APPLE__)
        std::fflush(stderr);
        saved_ = dup(2);
        const int null = open("/dev/null", O_WRONLY);
        if (saved_ >= 0 && null >= 0) dup2(null, 2);
        if (null >= 0) close(null);
#endif
    }
    ~QuietStderr() {
#if defined(__unix__) || defined(__APPLE__)
        std::fflush(stderr);
        if (saved_ >= 0) {
            dup2(saved_, 2);
            close(saved_);
        }
#endif
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

  private:
    int saved_ = -1;
};

}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::Open() {
    SDL_AudioSpec want{};
    want.freq = engine::Audio::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 512;  // about 12 ms: a tap sounds with the touch
    want.callback = Pull;
    SDL_AudioSpec have{};
    SDL_AudioDeviceID device = 0;
    bool initialised = false;
    {
        const QuietStderr quiet;
        initialised = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
        // No changes allowed: SDL converts to whatever the device wants, so the mixer stays mono.
        if (initialised) device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    }
    if (device == 0) {
        engine::Log::Info(std::string("audio: no output device (") + SDL_GetError() +
                          "); the game runs silently");
        if (initialised) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Sounds::Load();
    engine::Audio::SetOutputAttached(true);
    SDL_PauseAudioDevice(device, 0);
    const char* driver = SDL_GetCurrentAudioDriver();
    engine::Log::Info(std::string("audio: playing through ") + (driver ? driver : "a device"));
    return std::unique_ptr<SdlAudio>(new SdlAudio(device));
}

SdlAudio::~SdlAudio() {
    engine::Audio::SetOutputAttached(false);
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace app
