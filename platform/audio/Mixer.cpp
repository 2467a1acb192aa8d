/*
 * Sums a fixed set of voices into a mono block. Start fills a free voice or takes over the one
 * that would finish soonest, Mix advances the busy voices through their buffers and frees them at
 * the end, and the lock guards the voices in both.
 */
#include "platform/audio/Mixer.h"

#include <algorithm>

namespace engine {

// At least one voice is needed, because Start writes through the slot it picks.
Mixer::Mixer(int voiceCount) : voices_(static_cast<size_t>(std::max(1, voiceCount))) {}

void Mixer::Start(std::shared_ptr<const SoundBuffer> buffer, float gain, float pitch) {
    // An empty buffer must not reach Mix, where size() - 1 would wrap around.
    if (!buffer || buffer->samples.empty()) return;
    std::lock_guard guard(lock_);
    Voice* slot = nullptr;
    double leastLeft = 0.0;
    for (Voice& v : voices_) {
        if (!v.buffer) {
            slot = &v;
            break;
        }
        // Counts output frames left, not samples: 1000 samples at step 2 last 500 frames and give
        // way before 600 at step 1.
        const double left = (static_cast<double>(v.buffer->samples.size()) - v.position) / v.step;
        if (!slot || left < leastLeft) {
            slot = &v;
            leastLeft = left;
        }
    }
    *slot = Voice{std::move(buffer), 0.0, gain, std::max(0.05f, pitch)};
}

void Mixer::Mix(float* out, int frames) {
    std::fill(out, out + frames, 0.0f);
    std::lock_guard guard(lock_);
    for (Voice& v : voices_) {
        if (!v.buffer) continue;
        const std::vector<float>& s = v.buffer->samples;
        const double last = static_cast<double>(s.size() - 1);
        for (int i = 0; i < frames; ++i) {
            if (v.position > last) {
                v.buffer.reset();
                break;
            }
            // Linear interpolation between neighbours carries pitched voices smoothly.
            const auto at = static_cast<size_t>(v.position);
            // At position 2.25 the result is three quarters of sample 2 and one quarter of sample
            // 3.
            const float frac = static_cast<float>(v.position - static_cast<double>(at));
            const float next = at + 1 < s.size() ? s[at + 1] : 0.0f;
            out[i] += (s[at] + (next - s[at]) * frac) * v.gain;
            v.position += v.step;
        }
        // Without this, a voice that ended with the block's last frame would count as active until
        // the next Mix.
        if (v.buffer && v.position > last) v.buffer.reset();
    }
    for (int i = 0; i < frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void Mixer::StopAll() {
    std::lock_guard guard(lock_);
    for (Voice& v : voices_) v.buffer.reset();
}

int Mixer::ActiveVoices() const {
    std::lock_guard guard(lock_);
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(),
                                          [](const Voice& v) { return v.buffer != nullptr; }));
}

}  // namespace engine
