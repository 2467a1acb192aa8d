#pragma once
// The number formats of the text labels, as the game's screens write them:
//
//   Format("{0}", 12.7f)        -> "12"    a float in a bare placeholder prints its integer part
//   Format("-%{0}", 20)         -> "-%20"  (the fraction is dropped towards zero: -3.9 -> "-3")
//   Format("Level_{0}_{1}", 3, "Start") -> "Level_3_Start"
//   Format("{0:F1}", 2.25f)     -> "2.3"   a format after the colon, as ToString takes it
//   ToString(2.5f, "F0")        -> "3"     fixed decimals, exact halves away from zero
//
// ToString formats: "F<n>" fixed with n decimals (bare "F" is two), "N<n>" the same with
// thousands separators ("1,234.5"), "D" / "D<n>" an integer zero-padded to n digits, and ""
// or "G" the shortest text that reads back as the same value. Culture is always invariant.
//
// Rounding of "F" and "N" works on the exact binary value, and an exact half goes away from
// zero (0.5 -> "1", -2.5 -> "-3"), as the .NET formats do; it is not the even-neighbour rule of
// Mathf.Round. A result that rounds to zero prints without a sign ("-0.4" -> "0"), as the older
// .NET runtime did; newer ones print "-0", which no screen wants. NaN prints "NaN" and the
// infinities "Infinity" / "-Infinity"; in a bare placeholder they print "0" and the nearest
// 64-bit integer.
//
// A malformed pattern (an unknown index, an unclosed brace) logs a warning and keeps the broken
// placeholder as literal text; it never throws.
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// One argument of Format: an integer, a float or double, or text.
class FormatArg {
  public:
    template <std::integral T>
    FormatArg(T v) : kind_(Kind::Integer), i_(static_cast<int64_t>(v)) {}
    FormatArg(float v) : kind_(Kind::Float), d_(v) {}
    FormatArg(double v) : kind_(Kind::Double), d_(v) {}
    FormatArg(const char* s) : kind_(Kind::Text), s_(s) {}
    FormatArg(std::string_view s) : kind_(Kind::Text), s_(s) {}
    FormatArg(const std::string& s) : kind_(Kind::Text), s_(s) {}

    // The argument as text under `format` (empty for a bare placeholder).
    std::string ToText(std::string_view format) const;

  private:
    enum class Kind { Integer, Float, Double, Text } kind_;
    int64_t i_ = 0;
    double d_ = 0;
    std::string_view s_;
};

std::string FormatList(std::string_view pattern, std::initializer_list<FormatArg> args);

template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    return FormatList(pattern, {FormatArg(args)...});
}

std::string ToString(double value, std::string_view format = "");
std::string ToString(float value, std::string_view format = "");
std::string ToString(int64_t value, std::string_view format = "");
inline std::string ToString(int value, std::string_view format = "") {
    return ToString(static_cast<int64_t>(value), format);
}

// The integer part of `value` (towards zero), as "{0}" prints a float.
std::string TruncatedInteger(double value);

}  // namespace engine
