/*
 * Checks the bounds of the int and float overloads of Random::Range, the spread of a seeded
 * RandomStream, and that two engines given the same seed produce the same numbers.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/random/Random.h"

using namespace engine;

namespace {

TEST(Random, IntRangesExcludeTheTopAndFloatRangesIncludeBothEnds) {
    Engine engine;
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 10000; ++i) {
        const int v = Random::Range(10, 13);
        ASSERT_GE(v, 10);
        ASSERT_LT(v, 13);
        // Range(10, 13) can give 10, 11 or 12, so 12 is the highest value to wait for.
        sawLow |= v == 10;
        sawHigh |= v == 12;
        const float f = Random::Range(0.96f, 1.04f);
        ASSERT_GE(f, 0.96f);
        ASSERT_LE(f, 1.04f);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    EXPECT_EQ(Random::Range(5, 5), 5);
    RandomStream s(1);
    float lo = 1, hi = 0;
    for (int i = 0; i < 200000; ++i) {
        // Each pass takes two draws, one for lo and another for hi.
        lo = std::min(lo, s.Value());
        hi = std::max(hi, s.Value());
    }
    EXPECT_LT(lo, 1e-4f);
    EXPECT_GT(hi, 1 - 1e-4f);
}

TEST(Random, SameSeedSameSequence) {
    std::vector<int> first, second;
    {
        Engine e(Engine::Options{42});
        for (int i = 0; i < 20; ++i) first.push_back(Random::Range(0, 1000));
    }
    {
        Engine e(Engine::Options{42});
        for (int i = 0; i < 20; ++i) second.push_back(Random::Range(0, 1000));
    }
    EXPECT_EQ(first, second);
}

}  // namespace
