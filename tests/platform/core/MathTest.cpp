#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"

using namespace engine;

namespace {

void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST(Mathf, RoundsExactHalvesToEven) {
    const std::pair<float, int> cases[] = {{0.5f, 0},   {1.5f, 2},   {2.5f, 2},    {-0.5f, 0},
                                           {-1.5f, -2}, {-2.5f, -2}, {2.4999f, 2}, {2.5001f, 3}};
    for (auto [v, expected] : cases) EXPECT_EQ(Mathf::RoundToInt(v), expected) << v;
}

TEST(Quaternion, EulerRoundTripsIn0To360) {
    const Vector3 cases[] = {{0, 0, 0},      {30, 0, 0},    {0, 45, 0},  {0, 0, 60},
                             {10, 20, 30},   {-30, 0, 0},   {0, -90, 0}, {350, 10, 200},
                             {80, 170, 300}, {0, 359.5f, 0}};
    for (Vector3 e : cases) {
        const Vector3 back = Quaternion::Euler(e).eulerAngles();
        for (float a : {back.x, back.y, back.z}) {
            EXPECT_GE(a, 0.0f);
            EXPECT_LT(a, 360.0f);
        }
        // The same rotation, whichever equivalent angles come back.
        EXPECT_LT(Quaternion::Angle(Quaternion::Euler(back), Quaternion::Euler(e)), 0.01f)
            << e.x << "," << e.y << "," << e.z;
    }
    ExpectNear(Quaternion::Euler(-30, 0, 0).eulerAngles(), {330, 0, 0});
    ExpectNear(Quaternion::Euler(10, 20, 30).eulerAngles(), {10, 20, 30});
}

TEST(Quaternion, EulerAppliesZThenXThenY) {
    // Z 90 turns X to Y; X 90 then turns Y to Z; Y 90 then turns Z to X.
    const Quaternion q = Quaternion::Euler(90, 90, 90);
    ExpectNear(q * Vector3::right(), Vector3::right());
    const Quaternion onlyZ = Quaternion::Euler(0, 0, 90);
    ExpectNear(onlyZ * Vector3::right(), Vector3::up());
    const Quaternion zx = Quaternion::Euler(90, 0, 90);
    ExpectNear(zx * Vector3::right(), Vector3::forward());
}

// Replays and fight checksums rest on Euler landing on exactly the bits of the product of its
// three axis turns, negative and zero angles (and so the signs of zero parts) included.
TEST(Quaternion, EulerIsBitForBitTheProductOfItsAxisTurns) {
    const Vector3 cases[] = {{0, 0, 0},       {-0.0f, 0, -0.0f},     {90, 90, 90},
                             {-30, 0, 0},     {10, 20, 30},          {-179.5f, 0.25f, -1e-3f},
                             {360, -720, 45}, {12.345f, -67.8f, 271}};
    auto bits = [](Quaternion q) {
        std::array<uint32_t, 4> b;
        const float f[] = {q.x, q.y, q.z, q.w};
        std::memcpy(b.data(), f, sizeof f);
        return b;
    };
    for (const Vector3& e : cases) {
        const Quaternion product = (Quaternion::AngleAxis(e.y, Vector3::up()) *
                                    Quaternion::AngleAxis(e.x, Vector3::right()) *
                                    Quaternion::AngleAxis(e.z, Vector3::forward()))
                                       .normalized();
        EXPECT_EQ(bits(Quaternion::Euler(e.x, e.y, e.z)), bits(product))
            << e.x << " " << e.y << " " << e.z;
    }
}

}  // namespace

namespace {

// Euler skips the sine and cosine of a zero angle; every axis, and both signs of zero, must land
// on the bits the library's sine and cosine give (fights step through these rotations).
TEST(Quaternion, EulerWithZeroAnglesKeepsTheLibraryBits) {
    auto reference = [](float xDeg, float yDeg, float zDeg) {
        auto turn = [](float degrees, Vector3 n) {
            const float half = degrees * Mathf::Deg2Rad * 0.5f;
            const float s = std::sin(half);
            return Quaternion{n.x * s, n.y * s, n.z * s, std::cos(half)};
        };
        return (turn(yDeg, Vector3::up()) * turn(xDeg, Vector3::right()) *
                turn(zDeg, Vector3::forward()))
            .normalized();
    };
    const float angles[] = {0.0f, -0.0f, 37.5f, -90.0f, 1e-30f};
    for (float x : angles)
        for (float y : angles)
            for (float z : angles) {
                const Quaternion a = Quaternion::Euler(x, y, z), b = reference(x, y, z);
                EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << x << " " << y << " " << z;
            }
}

}  // namespace
