/*
 * Produces repeatable pseudo-random numbers from four 64-bit words of state. A seed is spread over
 * the words, and each draw takes a result from them and then mixes them. The static functions of
 * Random forward to one shared stream, so every draw made through them moves the same sequence on.
 */
#include "platform/random/Random.h"

namespace engine {
namespace {

uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

uint64_t Rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

RandomStream& Global() {
    // Built on first use with a fixed seed, so a run that never calls InitState() still repeats.
    static RandomStream stream(0x5EED);
    return stream;
}

}  // namespace

void RandomStream::Seed(uint64_t seed) {
    // SplitMix advances the local seed on each pass, so the four words differ even for seed 0; an
    // all-zero state would yield zeros forever.
    for (auto& s : s_) s = SplitMix(seed);
}

// xoshiro256**: small, fast and identical on every platform, unlike the std distributions.
uint64_t RandomStream::Next() {
    const uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    const uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
}

Random::State RandomStream::state() const {
    Random::State out;
    for (int i = 0; i < 4; ++i) out.s[i] = s_[i];
    return out;
}

void RandomStream::SetState(const Random::State& state) {
    for (int i = 0; i < 4; ++i) s_[i] = state.s[i];
}

float RandomStream::Value() {
    // 24 random bits over 2^24 - 1 so that both 0 and 1 can come out.
    return static_cast<float>(Next() >> 40) / 16777215.0f;
}

float RandomStream::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

int RandomStream::Range(int minInclusive, int maxExclusive) {
    // An empty or reversed range returns without drawing, so the stream does not move.
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened to 64 bits because the span can exceed an int: -2000000000 to 2000000000 spans
    // 4000000000. For 3 to 7 the span is 4, and a remainder of 2 gives 5.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<int64_t>(Next() % span));
}

void Random::InitState(uint64_t seed) {
    Global().Seed(seed);
}
float Random::Range(float a, float b) {
    return Global().Range(a, b);
}
int Random::Range(int a, int b) {
    return Global().Range(a, b);
}
float Random::value() {
    return Global().Value();
}
uint64_t Random::NextBits() {
    return Global().Next();
}

Random::State Random::GetState() {
    return Global().state();
}

void Random::SetState(const State& state) {
    Global().SetState(state);
}

}  // namespace engine
