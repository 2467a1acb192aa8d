#pragma once
// The standard named easing curves. Content names them as strings, so each has a parse-able name
// that matches its enumerator exactly ("OutQuad", "InOutSine", ...).
#include <optional>
#include <string_view>

namespace engine {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased progress for t in 0..1: 0 at t = 0 and 1 at t = 1 for every curve; Elastic and Back
// leave 0..1 in between.
float EvaluateEase(Ease ease, float t);

// The exact enumerator name; nothing for an unknown name (content validation reports it).
std::optional<Ease> ParseEase(std::string_view name);
std::string_view EaseName(Ease ease);

}  // namespace engine
