/*
 * Turns an effect recipe into samples. Render sizes the buffer from Duration, adds the segments in
 * turn as waveform times volume, envelope and tail fade, and clamps the sum at the end. The noise
 * state runs on from segment to segment, so reordering noise segments changes the result.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

// A small xorshift so noise never touches the game's random generator and repeats per seed.
float NextNoise(uint32_t& state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state) / 2147483648.0f - 1.0f;
}

float WaveAt(Wave wave, double phase, uint32_t& noise) {
    const double p = phase - std::floor(phase);
    switch (wave) {
        case Wave::Sine:
            return static_cast<float>(std::sin(2.0 * std::numbers::pi * p));
        case Wave::Square:
            return p < 0.5 ? 0.6f : -0.6f;
        case Wave::Triangle:
            // Rises from -1 at p = 0 to 1 at 0.5 and falls back, crossing zero at 0.25 and 0.75.
            return static_cast<float>(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
        case Wave::Saw:
            return static_cast<float>(2.0 * p - 1.0) * 0.7f;
        case Wave::Noise:
            return NextNoise(noise);
    }
    return 0.0f;
}

}  // namespace

float SoundBuffer::Peak() const {
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

std::vector<int16_t> SoundBuffer::ToInt16() const {
    std::vector<int16_t> out(samples.size());
    // Clamping first keeps the rounded value within int16_t: 1 gives 32767 and -1 gives -32767.
    for (size_t i = 0; i < samples.size(); ++i)
        out[i] = static_cast<int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
    return out;
}

float Synth::Duration(const EffectRecipe& recipe) {
    float end = 0.0f;
    for (const ToneSegment& s : recipe.segments) end = std::max(end, s.startSeconds + s.seconds);
    return end;
}

SoundBuffer Synth::Render(const EffectRecipe& recipe, int sampleRate) {
    SoundBuffer buffer;
    buffer.sampleRate = sampleRate;
    const auto total = static_cast<size_t>(std::lround(double{Duration(recipe)} * sampleRate));
    buffer.samples.assign(total, 0.0f);
    // Xorshift never leaves a state of zero, so a zero seed becomes 1.
    uint32_t noise = recipe.noiseSeed ? recipe.noiseSeed : 1u;
    for (const ToneSegment& seg : recipe.segments) {
        const auto first = static_cast<size_t>(std::lround(double{seg.startSeconds} * sampleRate));
        const auto count = static_cast<size_t>(std::lround(double{seg.seconds} * sampleRate));
        // A sweep from 400 to 100 Hz has ratio 0.25 and passes 200 Hz halfway, as 400 * 0.25^0.5.
        // A start of 0 Hz takes ratio 1 to avoid dividing by zero.
        const double ratio = seg.fromHz > 0.0f ? seg.toHz / seg.fromHz : 1.0;
        double phase = 0.0;
        // Start and length are rounded separately and can overrun the buffer: 1.5 and 1.5 samples
        // round to 2 and 2, but the total is 3.
        for (size_t i = 0; i < count && first + i < total; ++i) {
            const double t = static_cast<double>(i) / sampleRate;
            const double u = seg.seconds > 0.0f ? t / seg.seconds : 0.0;
            // A steady tone (or noise) has a ratio of exactly 1, whose every power is 1.
            const double hz = ratio == 1.0 ? seg.fromHz : seg.fromHz * std::pow(ratio, u);
            // Accumulating phase step by step keeps the wave continuous while the pitch changes.
            phase += hz / sampleRate;
            // With a zero attack the first branch is not taken, so nothing divides by zero.
            const double env =
                t < seg.attack ? t / seg.attack : std::exp(-seg.decay * (t - seg.attack));
            // A short fade at the tail keeps the cut from clicking.
            const double tail =
                std::min(1.0, static_cast<double>(count - i) / (0.004 * sampleRate));
            buffer.samples[first + i] +=
                static_cast<float>(WaveAt(seg.wave, phase, noise) * seg.volume * env * tail);
        }
    }
    for (float& s : buffer.samples) s = std::clamp(s, -1.0f, 1.0f);
    return buffer;
}

}  // namespace engine
