// The portable inverse trigonometry against a double-precision reference: within one float ulp
// over each argument range the algorithms split on (two for atan2, which rounds y / x first), and
// the exact values at the edges (signed zeros, infinities, the quadrants of atan2, out-of-range
// arguments).
#include "platform/math/PortableMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

namespace {

using portable_math::Acosf;
using portable_math::Asinf;
using portable_math::Atan2f;
using portable_math::Atanf;

// How many floats lie between the result and the reference rounded to float.
int UlpsOff(float got, double want) {
    const float w = static_cast<float>(want);
    if (got == w) return 0;
    int n = 0;
    for (float f = got; f != w && n < 100; ++n) f = std::nextafter(f, w);
    return n;
}

struct Sweep {
    std::string name;
    std::function<float(float)> f;
    std::function<double(double)> reference;
    float lo, hi;
    int ulps = 1;
};

TEST(PortableMathTest, EachFunctionIsWithinOneUlpOverItsRanges) {
    const Sweep sweeps[] = {
        {"atan small", Atanf, [](double x) { return std::atan(x); }, -0.43f, 0.43f},
        {"atan middle", Atanf, [](double x) { return std::atan(x); }, 0.43f, 2.5f},
        {"atan large", Atanf, [](double x) { return std::atan(x); }, -1e8f, -2.4f},
        {"acos", Acosf, [](double x) { return std::acos(x); }, -1.0f, 1.0f},
        {"asin", Asinf, [](double x) { return std::asin(x); }, -1.0f, 1.0f},
        {"atan2 left half", [](float y) { return Atan2f(y, -0.7f); },
         [](double y) { return std::atan2(y, -0.7); }, -3.0f, 3.0f, 2},
        {"atan2 right half", [](float y) { return Atan2f(y, 1.3f); },
         [](double y) { return std::atan2(y, 1.3); }, -3.0f, 3.0f, 2},
    };
    for (const Sweep& s : sweeps) {
        int worst = 0;
        float at = 0;
        for (int i = 0; i <= 20000; ++i) {
            const float x = s.lo + (s.hi - s.lo) * static_cast<float>(i) / 20000.0f;
            const int off = UlpsOff(s.f(x), s.reference(static_cast<double>(x)));
            if (off > worst) worst = off, at = x;
        }
        EXPECT_LE(worst, s.ulps) << s.name << " at " << at;
    }
}

TEST(PortableMathTest, EdgesGiveTheExactValues) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    constexpr float pi = 3.14159265f;
    EXPECT_TRUE(std::signbit(Atan2f(-0.0f, 1.0f)));
    EXPECT_FLOAT_EQ(Atan2f(0.0f, -1.0f), pi);
    EXPECT_FLOAT_EQ(Atan2f(-0.0f, -1.0f), -pi);
    EXPECT_FLOAT_EQ(Atan2f(1.0f, 0.0f), pi / 2);
    EXPECT_FLOAT_EQ(Atan2f(-1.0f, 0.0f), -pi / 2);
    EXPECT_FLOAT_EQ(Atan2f(inf, -inf), 3 * pi / 4);
    EXPECT_FLOAT_EQ(Atan2f(-inf, inf), -pi / 4);
    EXPECT_FLOAT_EQ(Atan2f(2.0f, inf), 0.0f);
    EXPECT_FLOAT_EQ(Atan2f(2.0f, -inf), pi);
    EXPECT_FLOAT_EQ(Atan2f(1e30f, 1e-30f), pi / 2);  // ratio beyond 2^60
    EXPECT_TRUE(std::isnan(Atan2f(std::nanf(""), 1.0f)));
    EXPECT_FLOAT_EQ(Atanf(inf), pi / 2);
    EXPECT_FLOAT_EQ(Atanf(-1e30f), -pi / 2);
    EXPECT_EQ(Acosf(1.0f), 0.0f);
    EXPECT_FLOAT_EQ(Acosf(-1.0f), pi);
    EXPECT_FLOAT_EQ(Asinf(-1.0f), -pi / 2);
    EXPECT_TRUE(std::isnan(Acosf(1.0001f)));
    EXPECT_TRUE(std::isnan(Asinf(-1.5f)));
}

}  // namespace
