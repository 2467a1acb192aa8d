/*
 * Keeps one process-wide bank of rendered effects, a record of play requests and one mixer.
 * Register fills the bank; Play looks a name up, records the request and starts a voice if an
 * output is attached; Mix hands the summed voices to the caller.
 */
#include "platform/audio/Audio.h"

#include <atomic>
#include <cstddef>
#include <map>
#include <memory>

#include "platform/log/Log.h"

namespace engine {
namespace {

constexpr std::ptrdiff_t kRecordLimit = 8192;

struct Bank {
    std::map<std::string, std::shared_ptr<const SoundBuffer>, std::less<>> effects;
    std::vector<Audio::Played> record;
    std::atomic<bool> attached{false};
};

Bank& TheBank() {
    static Bank bank;
    return bank;
}

}  // namespace

void Audio::Register(const EffectRecipe& recipe) {
    // A voice still playing the replaced buffer holds its own shared pointer, so that sound can
    // finish.
    TheBank().effects[recipe.name] =
        std::make_shared<const SoundBuffer>(Synth::Render(recipe, kSampleRate));
}

bool Audio::Has(std::string_view name) {
    return Find(name) != nullptr;
}

const SoundBuffer* Audio::Find(std::string_view name) {
    // The raw pointer does not keep the buffer alive; registering the name again can free it.
    const auto& effects = TheBank().effects;
    const auto it = effects.find(name);
    return it == effects.end() ? nullptr : it->second.get();
}

void Audio::Play(std::string_view name, float gain, float pitch) {
    Bank& bank = TheBank();
    const auto it = bank.effects.find(name);
    if (it == bank.effects.end()) {
        Log::Warning("audio: no effect named " + std::string(name));
        return;
    }
    // Bounded so a long window session does not grow it without end; tests clear it first.
    if (static_cast<std::ptrdiff_t>(bank.record.size()) >= kRecordLimit)
        bank.record.erase(bank.record.begin(), bank.record.begin() + kRecordLimit / 2);
    // At 8192 entries the oldest 4096 go first, so this one becomes entry 4097.
    bank.record.push_back({std::string(name), gain, pitch});
    if (bank.attached) mixer().Start(it->second, gain, pitch);
}

void Audio::SetOutputAttached(bool attached) {
    TheBank().attached = attached;
    // Stopping the voices here means a newly attached output does not resume old sounds.
    if (!attached) mixer().StopAll();
}

bool Audio::OutputAttached() {
    return TheBank().attached;
}

void Audio::Mix(float* out, int frames) {
    mixer().Mix(out, frames);
}

Mixer& Audio::mixer() {
    static Mixer mixer(8);
    return mixer;
}

const std::vector<Audio::Played>& Audio::played() {
    return TheBank().record;
}

void Audio::ClearRecord() {
    TheBank().record.clear();
}

}  // namespace engine
