#pragma once
// Inverse trigonometry in single precision that rounds the same on every architecture. The C
// library's atanf, atan2f, asinf and acosf are compiled with fused multiply-add on 64-bit Arm and
// without it on x86-64, so a fight stepped differently on a phone. These are the FDLIBM algorithms
// (the very ones the x86-64 library uses for atanf, atan2f and acosf, so desktop results stay put),
// in plain float arithmetic: built with -ffp-contract=off they give the same bits everywhere.
// Bullet built from source calls them too (scripts/bullet-from-source), so this header stands
// alone and stays header-only.
//
// ====================================================
// Copyright (C) 1993 by Sun Microsystems, Inc. All rights reserved.
//
// Developed at SunPro, a Sun Microsystems, Inc. business.
// Permission to use, copy, modify, and distribute this
// software is freely granted, provided that this notice
// is preserved.
// ====================================================
#include <cmath>
#include <cstdint>
#include <cstring>

namespace portable_math {

namespace detail {
// memcpy, not std::bit_cast: Bullet's sources include this header and build as C++11.
inline int32_t Word(float x) {
    int32_t w;
    std::memcpy(&w, &x, sizeof w);
    return w;
}
inline float FromWord(int32_t w) {
    float x;
    std::memcpy(&x, &w, sizeof x);
    return x;
}

// asin(x) / x - 1 for z = x * x up to 0.25, as a ratio of two polynomials in z.
inline float AsinRatio(float z) {
    constexpr float pS0 = 1.6666667163e-01f, pS1 = -3.2556581497e-01f, pS2 = 2.0121252537e-01f,
                    pS3 = -4.0055535734e-02f, pS4 = 7.9153501429e-04f, pS5 = 3.4793309169e-05f,
                    qS1 = -2.4033949375e+00f, qS2 = 2.0209457874e+00f, qS3 = -6.8828397989e-01f,
                    qS4 = 7.7038154006e-02f;
    const float p = z * (pS0 + z * (pS1 + z * (pS2 + z * (pS3 + z * (pS4 + z * pS5)))));
    const float q = 1.0f + z * (qS1 + z * (qS2 + z * (qS3 + z * qS4)));
    return p / q;
}
}  // namespace detail

inline float Atanf(float x) {
    constexpr float atanhi[] = {4.6364760399e-01f, 7.8539812565e-01f, 9.8279368877e-01f,
                                1.5707962513e+00f};
    constexpr float atanlo[] = {5.0121582440e-09f, 3.7748947079e-08f, 3.4473217170e-08f,
                                7.5497894159e-08f};
    constexpr float aT[] = {3.3333334327e-01f,  -2.0000000298e-01f, 1.4285714924e-01f,
                            -1.1111110449e-01f, 9.0908870101e-02f,  -7.6918758452e-02f,
                            6.6610731184e-02f,  -5.8335702866e-02f, 4.9768779427e-02f,
                            -3.6531571299e-02f, 1.6285819933e-02f};
    const int32_t hx = detail::Word(x);
    const int32_t ix = hx & 0x7fffffff;
    int id;
    if (ix >= 0x4c000000) {  // |x| >= 2^25
        if (ix > 0x7f800000) return x + x;
        return hx > 0 ? atanhi[3] + atanlo[3] : -atanhi[3] - atanlo[3];
    }
    if (ix < 0x3ee00000) {              // |x| < 0.4375
        if (ix < 0x31000000) return x;  // |x| < 2^-29
        id = -1;
    } else {
        x = std::fabs(x);
        if (ix < 0x3f980000) {      // |x| < 1.1875
            if (ix < 0x3f300000) {  // 7/16 <= |x| < 11/16
                id = 0;
                x = (2.0f * x - 1.0f) / (2.0f + x);
            } else {  // 11/16 <= |x| < 19/16
                id = 1;
                x = (x - 1.0f) / (x + 1.0f);
            }
        } else if (ix < 0x401c0000) {  // |x| < 2.4375
            id = 2;
            x = (x - 1.5f) / (1.0f + 1.5f * x);
        } else {
            id = 3;
            x = -1.0f / x;
        }
    }
    const float z = x * x;
    const float w = z * z;
    // The series split into odd and even terms.
    const float s1 =
        z * (aT[0] + w * (aT[2] + w * (aT[4] + w * (aT[6] + w * (aT[8] + w * aT[10])))));
    const float s2 = w * (aT[1] + w * (aT[3] + w * (aT[5] + w * (aT[7] + w * aT[9]))));
    if (id < 0) return x - x * (s1 + s2);
    const float r = atanhi[id] - ((x * (s1 + s2) - atanlo[id]) - x);
    return hx < 0 ? -r : r;
}

inline float Atan2f(float y, float x) {
    constexpr float pi_o_4 = 7.8539818525e-01f, pi_o_2 = 1.5707963705e+00f, pi = 3.1415927410e+00f,
                    pi_lo = -8.7422776573e-08f;
    const int32_t hx = detail::Word(x), ix = hx & 0x7fffffff;
    const int32_t hy = detail::Word(y), iy = hy & 0x7fffffff;
    if (ix > 0x7f800000 || iy > 0x7f800000) return x + y;  // NaN
    if (hx == 0x3f800000) return Atanf(y);                 // x == 1
    const int m = ((hy >> 31) & 1) | ((hx >> 30) & 2);     // 2 * sign(x) + sign(y)
    if (iy == 0) {
        switch (m) {
            case 0:
            case 1:
                return y;
            case 2:
                return pi;
            default:
                return -pi;
        }
    }
    if (ix == 0) return hy < 0 ? -pi_o_2 : pi_o_2;
    if (ix == 0x7f800000) {
        if (iy == 0x7f800000) {
            switch (m) {
                case 0:
                    return pi_o_4;
                case 1:
                    return -pi_o_4;
                case 2:
                    return 3.0f * pi_o_4;
                default:
                    return -3.0f * pi_o_4;
            }
        }
        switch (m) {
            case 0:
                return 0.0f;
            case 1:
                return -0.0f;
            case 2:
                return pi;
            default:
                return -pi;
        }
    }
    if (iy == 0x7f800000) return hy < 0 ? -pi_o_2 : pi_o_2;
    const int32_t k = (iy - ix) >> 23;
    float z;
    if (k > 60) {
        z = pi_o_2 + 0.5f * pi_lo;  // |y / x| > 2^60
    } else if (hx < 0 && k < -60) {
        z = 0.0f;
    } else {
        z = Atanf(std::fabs(y / x));
    }
    switch (m) {
        case 0:
            return z;
        case 1:
            return -z;
        case 2:
            return pi - (z - pi_lo);
        default:
            return (z - pi_lo) - pi;
    }
}

inline float Acosf(float x) {
    constexpr float pi = 3.1415925026e+00f, pio2_hi = 1.5707962513e+00f,
                    pio2_lo = 7.5497894159e-08f;
    const int32_t hx = detail::Word(x), ix = hx & 0x7fffffff;
    if (ix == 0x3f800000) return hx > 0 ? 0.0f : pi + 2.0f * pio2_lo;  // |x| == 1
    if (ix > 0x3f800000) return (x - x) / (x - x);                     // |x| > 1: NaN
    if (ix < 0x3f000000) {                                             // |x| < 0.5
        if (ix <= 0x32800000) return pio2_hi + pio2_lo;
        const float r = detail::AsinRatio(x * x);
        return pio2_hi - (x - (pio2_lo - x * r));
    }
    if (hx < 0) {  // x < -0.5
        const float z = (1.0f + x) * 0.5f;
        const float s = std::sqrt(z);
        const float w = detail::AsinRatio(z) * s - pio2_lo;
        return pi - 2.0f * (s + w);
    }
    // x > 0.5: sqrt split into a short head and the rest, for the bits the head drops.
    const float z = (1.0f - x) * 0.5f;
    const float s = std::sqrt(z);
    const float df = detail::FromWord(detail::Word(s) & static_cast<int32_t>(0xfffff000));
    const float c = (z - df * df) / (s + df);
    const float w = detail::AsinRatio(z) * s + c;
    return 2.0f * (df + w);
}

// Asinf is FDLIBM's and rounds about a third of its results differently from the x86-64
// library; the fight and Bullet use it anyway, since the library's own differs between the two
// architectures and a fight must be the same on the phone.
inline float Asinf(float x) {
    constexpr float pio2_hi = 1.5707962513e+00f, pio2_lo = 7.5497894159e-08f,
                    pio4_hi = 7.8539812565e-01f;  // pio2_hi / 2 exactly
    const int32_t hx = detail::Word(x), ix = hx & 0x7fffffff;
    if (ix == 0x3f800000) return x * pio2_hi + x * pio2_lo;  // |x| == 1
    if (ix > 0x3f800000) return (x - x) / (x - x);           // |x| > 1: NaN
    if (ix < 0x3f000000) {                                   // |x| < 0.5
        if (ix < 0x32000000) return x;                       // |x| < 2^-27
        return x + x * detail::AsinRatio(x * x);
    }
    const float t = (1.0f - std::fabs(x)) * 0.5f;
    const float r = detail::AsinRatio(t);
    const float s = std::sqrt(t);
    float a;
    if (ix >= 0x3f79999a) {  // |x| > 0.975
        a = pio2_hi - (2.0f * (s + s * r) - pio2_lo);
    } else {
        const float w = detail::FromWord(detail::Word(s) & static_cast<int32_t>(0xfffff000));
        const float c = (t - w * w) / (s + w);
        const float p = 2.0f * s * r - (pio2_lo - 2.0f * c);
        const float q = pio4_hi - 2.0f * w;
        a = pio4_hi - (p - q);
    }
    return hx > 0 ? a : -a;
}

}  // namespace portable_math
