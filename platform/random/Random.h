#pragma once
// The engine's seedable generator. Game code draws all randomness from here so a run is a pure
// function of its seed. Float ranges include both ends; int ranges exclude the top.
#include <cstdint>

namespace engine {

class Random {
  public:
    static void InitState(uint64_t seed);
    static float Range(float minInclusive, float maxInclusive);
    static int Range(int minInclusive, int maxExclusive);
    // Uniform in 0..1, both ends included.
    static float value();
    // Raw 64 bits, for tools that need their own stream.
    static uint64_t NextBits();
    // Where the stream stands, so a recorded run can be resumed from the same point.
    struct State {
        uint64_t s[4] = {};
    };
    static State GetState();
    static void SetState(const State& state);
};

// An independent generator with the same rules, for code that must not disturb the global stream.
class RandomStream {
  public:
    explicit RandomStream(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);
    uint64_t Next();
    float Value();
    float Range(float minInclusive, float maxInclusive);
    int Range(int minInclusive, int maxExclusive);
    Random::State state() const;
    void SetState(const Random::State& state);

  private:
    uint64_t s_[4] = {};
};

}  // namespace engine
