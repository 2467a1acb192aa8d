/*
 * Turns a curve and a progress t into eased progress, and converts curves to and from their names.
 * EvaluateEase clamps the ends, then picks one formula per curve, leaning on small helpers for the
 * power and bounce families. Most In curves are their Out partner mirrored, 1 - Out(1 - t), and
 * the InOut curves join two half-size pieces at 0.5. Nothing here holds mutable state, so results
 * depend on the arguments alone. Both name lookups scan one table.
 */
#include "platform/tween/Ease.h"

#include <array>
#include <cmath>
#include <utility>

#include "platform/math/Mathf.h"

namespace engine {
namespace {

constexpr float kPi = Mathf::PI;
constexpr float kBack = 1.70158f;  // the customary overshoot, about 10 %

// Four parabolas of the same steepness, each moved to its own centre and floor. Since n equals d *
// d, each arc meets the next at height 1: at t = 1/d the first gives n / (d * d) = 1, and the
// second, half a unit from its centre, gives 0.25 + 0.75 = 1. Changing n or d alone opens jumps
// between the arcs.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// In, Out and InOut of a power curve.
float InPow(float t, float p) {
    return std::pow(t, p);
}
float OutPow(float t, float p) {
    return 1.0f - std::pow(1.0f - t, p);
}
// The factor 2^(p-1) makes the halves meet: for p = 3 at t = 0.5 the first tends to 4 * 0.125 =
// 0.5 and the second gives 1 - 1/2 = 0.5.
float InOutPow(float t, float p) {
    return t < 0.5f ? std::pow(2.0f, p - 1.0f) * std::pow(t, p)
                    : 1.0f - std::pow(-2.0f * t + 2.0f, p) / 2.0f;
}

// The size must match the entries. Too many fail to compile, but missing ones are filled with
// Linear and an empty name, which ParseEase would then accept for an empty string.
constexpr std::array<std::pair<Ease, std::string_view>, 31> kNames{{
    {Ease::Linear, "Linear"},
    {Ease::InSine, "InSine"},
    {Ease::OutSine, "OutSine"},
    {Ease::InOutSine, "InOutSine"},
    {Ease::InQuad, "InQuad"},
    {Ease::OutQuad, "OutQuad"},
    {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"},
    {Ease::OutCubic, "OutCubic"},
    {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"},
    {Ease::OutQuart, "OutQuart"},
    {Ease::InOutQuart, "InOutQuart"},
    {Ease::InQuint, "InQuint"},
    {Ease::OutQuint, "OutQuint"},
    {Ease::InOutQuint, "InOutQuint"},
    {Ease::InExpo, "InExpo"},
    {Ease::OutExpo, "OutExpo"},
    {Ease::InOutExpo, "InOutExpo"},
    {Ease::InCirc, "InCirc"},
    {Ease::OutCirc, "OutCirc"},
    {Ease::InOutCirc, "InOutCirc"},
    {Ease::InElastic, "InElastic"},
    {Ease::OutElastic, "OutElastic"},
    {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBack, "InBack"},
    {Ease::OutBack, "OutBack"},
    {Ease::InOutBack, "InOutBack"},
    {Ease::InBounce, "InBounce"},
    {Ease::OutBounce, "OutBounce"},
    {Ease::InOutBounce, "InOutBounce"},
}};

}  // namespace

float EvaluateEase(Ease ease, float t) {
    // The ends are pinned so that a finished tween sits exactly on its end value whatever the
    // rounding of the curve.
    if (t <= 0.0f) return 0.0f;
    // The exponential curves need this beyond rounding: OutExpo's formula gives 1 - 2^-10, about
    // 0.999, at t = 1.
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.0f) / 2.0f;
        case Ease::InQuad:
            return InPow(t, 2);
        case Ease::OutQuad:
            return OutPow(t, 2);
        case Ease::InOutQuad:
            return InOutPow(t, 2);
        case Ease::InCubic:
            return InPow(t, 3);
        case Ease::OutCubic:
            return OutPow(t, 3);
        case Ease::InOutCubic:
            return InOutPow(t, 3);
        case Ease::InQuart:
            return InPow(t, 4);
        case Ease::OutQuart:
            return OutPow(t, 4);
        case Ease::InOutQuart:
            return InOutPow(t, 4);
        case Ease::InQuint:
            return InPow(t, 5);
        case Ease::OutQuint:
            return OutPow(t, 5);
        case Ease::InOutQuint:
            return InOutPow(t, 5);
        case Ease::InExpo:
            return std::pow(2.0f, 10.0f * t - 10.0f);
        case Ease::OutExpo:
            return 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.0f, 20.0f * t - 10.0f) / 2.0f
                            : (2.0f - std::pow(2.0f, -20.0f * t + 10.0f)) / 2.0f;
        case Ease::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                            : (std::sqrt(1.0f - std::pow(-2.0f * t + 2.0f, 2.0f)) + 1.0f) / 2.0f;
        case Ease::InElastic: {
            // One swing lasts 0.3 of t. The 10.75 offset puts the sine at -1 when t = 1, so the
            // curve arrives at exactly 1.
            constexpr float c = 2.0f * kPi / 3.0f;
            return -std::pow(2.0f, 10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * c);
        }
        case Ease::OutElastic: {
            constexpr float c = 2.0f * kPi / 3.0f;
            return std::pow(2.0f, -10.0f * t) * std::sin((10.0f * t - 0.75f) * c) + 1.0f;
        }
        case Ease::InOutElastic: {
            // At t = 0.5 the angle is -1.125 * c, a quarter turn back, so s = -1 and both branches
            // give 0.5.
            constexpr float c = 2.0f * kPi / 4.5f;
            const float s = std::sin((20.0f * t - 11.125f) * c);
            return t < 0.5f ? -(std::pow(2.0f, 20.0f * t - 10.0f) * s) / 2.0f
                            : std::pow(2.0f, -20.0f * t + 10.0f) * s / 2.0f + 1.0f;
        }
        case Ease::InBack:
            return (kBack + 1.0f) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack: {
            constexpr float c = kBack * 1.525f;
            const float u = 2.0f * t;
            return t < 0.5f
                       ? u * u * ((c + 1.0f) * u - c) / 2.0f
                       : ((u - 2.0f) * (u - 2.0f) * ((c + 1.0f) * (u - 2.0f) + c) + 2.0f) / 2.0f;
        }
        case Ease::InBounce:
            return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                            : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    // Reached only by a value outside the enumerators, which then eases linearly. With no default
    // case, compilers can warn about an unhandled new curve.
    return t;
}

// Matching is case-sensitive and untrimmed: "OutQuad" parses, "outquad" does not.
std::optional<Ease> ParseEase(std::string_view name) {
    for (const auto& [ease, text] : kNames)
        if (text == name) return ease;
    return std::nullopt;
}

// The view points at a string literal, so it stays valid for the whole run; an unlisted value
// gives an empty view.
std::string_view EaseName(Ease ease) {
    for (const auto& [e, text] : kNames)
        if (e == ease) return text;
    return {};
}

}  // namespace engine
