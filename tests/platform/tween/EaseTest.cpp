/*
 * Checks the easing functions by sampling them: exact end points, name round trips, known values
 * and output range. The list of curves feeds the first test, while the range test measures the
 * lowest and highest output over a fine grid. Elastic and back curves are expected to leave the
 * range 0 to 1, and a selection of the others to stay within it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/tween/Ease.h"

using namespace engine;

namespace {

// A curve missing from this list is not covered by the end point and name checks, so extend it
// together with the enum.
constexpr Ease kAll[] = {Ease::Linear,       Ease::InSine,     Ease::OutSine,    Ease::InOutSine,
                         Ease::InQuad,       Ease::OutQuad,    Ease::InOutQuad,  Ease::InCubic,
                         Ease::OutCubic,     Ease::InOutCubic, Ease::InQuart,    Ease::OutQuart,
                         Ease::InOutQuart,   Ease::InQuint,    Ease::OutQuint,   Ease::InOutQuint,
                         Ease::InExpo,       Ease::OutExpo,    Ease::InOutExpo,  Ease::InCirc,
                         Ease::OutCirc,      Ease::InOutCirc,  Ease::InElastic,  Ease::OutElastic,
                         Ease::InOutElastic, Ease::InBack,     Ease::OutBack,    Ease::InOutBack,
                         Ease::InBounce,     Ease::OutBounce,  Ease::InOutBounce};

struct Range {
    float lo, hi;
};

// Evaluates 1001 evenly spaced points, both ends included. The bounds start inverted, so the first
// sample replaces both of them.
Range Sample(Ease e) {
    Range r{1e9f, -1e9f};
    for (int i = 0; i <= 1000; ++i) {
        const float v = EvaluateEase(e, static_cast<float>(i) / 1000.0f);
        r.lo = std::min(r.lo, v);
        r.hi = std::max(r.hi, v);
    }
    return r;
}

TEST(Ease, EveryCurveRunsFromZeroToOneAndParsesByItsName) {
    for (Ease e : kAll) {
        const auto name = EaseName(e);
        ASSERT_FALSE(name.empty());
        // Exact comparison is intended at both ends: a rounding error here would leave a tween
        // slightly off its start or end.
        EXPECT_EQ(EvaluateEase(e, 0.0f), 0.0f) << name;
        EXPECT_EQ(EvaluateEase(e, 1.0f), 1.0f) << name;
        EXPECT_EQ(ParseEase(name), e) << name;
        // Continuous near the ends: no curve jumps onto its end value at the last moment.
        EXPECT_NEAR(EvaluateEase(e, 0.999f), 1.0f, 0.05f) << name;
    }
    // Names must match in full, including case: a lower-case first letter or a missing In or Out
    // part gives nullopt.
    EXPECT_EQ(ParseEase("outQuad"), std::nullopt);
    EXPECT_EQ(ParseEase("Bounce"), std::nullopt);
    EXPECT_EQ(ParseEase(""), std::nullopt);
}

TEST(Ease, KnownValuesOfTheStandardCurves) {
    const struct {
        Ease ease;
        float t, expected;
    } cases[] = {
        {Ease::Linear, 0.3f, 0.3f},         {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InQuad, 0.5f, 0.25f},        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutSine, 0.5f, 0.5f},      {Ease::OutSine, 0.5f, 0.70710678f},
        {Ease::InCubic, 0.5f, 0.125f},      {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.75f, 0.9375f}, {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutExpo, 0.5f, 0.96875f},    {Ease::InOutExpo, 0.5f, 0.5f},
        {Ease::OutCirc, 0.5f, 0.8660254f},  {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},  {Ease::InOutBounce, 0.5f, 0.5f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-5f) << EaseName(c.ease);
}

TEST(Ease, ElasticAndBackLeaveTheUnitRangeTheOthersStayInIt) {
    const Range outElastic = Sample(Ease::OutElastic);
    EXPECT_GT(outElastic.hi, 1.3f);
    const Range outBack = Sample(Ease::OutBack);
    EXPECT_GT(outBack.hi, 1.09f);
    EXPECT_LT(outBack.hi, 1.11f);  // the customary 10 % overshoot
    // InBack is OutBack mirrored, so its dip below 0 is as deep as the other's overshoot above 1.
    EXPECT_LT(Sample(Ease::InBack).lo, -0.09f);
    EXPECT_LT(Sample(Ease::InElastic).lo, -0.3f);
    const Range inOutBack = Sample(Ease::InOutBack);
    EXPECT_LT(inOutBack.lo, 0.0f);
    EXPECT_GT(inOutBack.hi, 1.0f);

    for (Ease e : {Ease::Linear, Ease::OutQuad, Ease::InOutSine, Ease::OutCubic, Ease::InExpo,
                   Ease::InOutCirc, Ease::OutBounce, Ease::InOutBounce}) {
        const Range r = Sample(e);
        EXPECT_GE(r.lo, 0.0f) << EaseName(e);
        EXPECT_LE(r.hi, 1.0f) << EaseName(e);
    }
}

}  // namespace
