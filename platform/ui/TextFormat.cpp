/*
 * Turns numbers into text and fills the placeholders of label patterns. FormatList walks a pattern
 * once and hands each valid placeholder to FormatArg::ToText, which copies text as it is,
 * truncates a bare real number and sends the rest through a ToString overload. The overloads share
 * ParseFormat to read the format, then use FormatFixed for "F" and "N". Unknown formats and bad
 * placeholders log a warning and still yield text, so a caller has no error to handle.
 */
#include "platform/ui/TextFormat.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/log/Log.h"

namespace engine {
namespace {

// Enough for every digit of a double printed in fixed notation at full precision: 309 integer
// digits, the point and 1074 fractional digits, the most a double's binary fraction can need.
constexpr int kExactDecimals = 1074;
// The largest count ParseFormat accepts. It must stay below kExactDecimals, so that FormatFixed
// can read the digit after the ones it keeps.
constexpr int kMaxDecimals = 99;

std::string NonFinite(double v) {
    if (std::isnan(v)) return "NaN";
    return v < 0 ? "-Infinity" : "Infinity";
}

// Takes bare digits, without sign or point. Working from the right keeps the remaining insert
// positions valid: "1234567" gets a comma at 4, then at 1, giving "1,234,567". Stopping at 0
// leaves "123" without a leading comma.
void GroupThousands(std::string& digits) {
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(static_cast<size_t>(i), 1, ',');
}

// Fixed notation with `decimals` digits, exact halves away from zero.
std::string FormatFixed(double v, int decimals, bool thousands) {
    if (!std::isfinite(v)) return NonFinite(v);
    // One buffer per thread, overwritten by the next call on that thread; `exact` is a view into
    // it, so the result is built from copies. Its 1474 characters exceed the longest expansion,
    // 309 + 1 + 1074, which is why the conversion result is not checked.
    static thread_local char buffer[400 + kExactDecimals];
    const auto res = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(v),
                                   std::chars_format::fixed, kExactDecimals);
    const std::string_view exact(buffer, static_cast<size_t>(res.ptr - buffer));
    const size_t point = exact.find('.');
    std::string intPart(exact.substr(0, point));
    std::string frac(exact.substr(point + 1, static_cast<size_t>(decimals)));
    frac.resize(static_cast<size_t>(decimals), '0');
    // The expansion is exact, so the first dropped digit alone decides: 5 or more rounds the
    // magnitude up, which sends an exact half away from zero.
    const size_t dropped = point + 1 + static_cast<size_t>(decimals);
    if (dropped < exact.size() && exact[dropped] >= '5') {
        // Integer and fraction are joined so that a carry can cross the point. With one decimal,
        // 2.25 keeps "22", drops a 5 and becomes "23", hence "2.3".
        std::string all = intPart + frac;
        int i = static_cast<int>(all.size()) - 1;
        for (; i >= 0; --i) {
            if (all[static_cast<size_t>(i)] == '9') {
                all[static_cast<size_t>(i)] = '0';
            } else {
                ++all[static_cast<size_t>(i)];
                break;
            }
        }
        // The carry ran off the front because every digit was a 9: 99.5 with no decimals goes from
        // "99" to "00" and then "100".
        if (i < 0) all.insert(all.begin(), '1');
        // Split by the fraction's length, counted from the right, since the carry may have made
        // the integer part one digit longer.
        intPart = all.substr(0, all.size() - frac.size());
        frac = all.substr(all.size() - frac.size());
    }
    // Tested after rounding, so -0.4 with no decimals counts as zero and loses its sign, while
    // -0.5 has become 1 and keeps it.
    const bool zero = intPart.find_first_not_of('0') == std::string::npos &&
                      frac.find_first_not_of('0') == std::string::npos;
    if (thousands) GroupThousands(intPart);
    std::string out = (v < 0 && !zero) ? "-" : "";
    out += intPart;
    if (decimals > 0) out += "." + frac;
    return out;
}

// The type of T decides the digits: 0.1f gives "0.1" as a float, but widened to double it would
// need "0.10000000149011612" to read back exactly.
template <class T>
std::string Shortest(T v) {
    if (!std::isfinite(v)) return NonFinite(static_cast<double>(v));
    char buffer[64];
    const auto res = std::to_chars(buffer, buffer + sizeof buffer, v);
    std::string out(buffer, res.ptr);
    if (out == "-0") out = "0";
    return out;
}

// Splits "F2" into its letter and count; false when it is no format we know.
bool ParseFormat(std::string_view format, char& letter, int& count, bool& hasCount) {
    if (format.empty()) {
        letter = 'G';
        hasCount = false;
        return true;
    }
    // Lower-case letters work too. The cast to unsigned char is needed because toupper is
    // undefined for negative char values.
    letter = static_cast<char>(std::toupper(static_cast<unsigned char>(format[0])));
    if (letter != 'F' && letter != 'N' && letter != 'D' && letter != 'G') return false;
    hasCount = format.size() > 1;
    count = 0;
    if (!hasCount) return true;
    const auto res = std::from_chars(format.data() + 1, format.data() + format.size(), count);
    // The number must use up the rest of the format, so "F2x" fails, as do "F-1" and "F100" by
    // range. A count after "G" is parsed, but the callers ignore it.
    return res.ec == std::errc() && res.ptr == format.data() + format.size() && count >= 0 &&
           count <= kMaxDecimals;
}

void WarnFormat(std::string_view format) {
    Log::Warning("unknown number format \"" + std::string(format) + "\"");
}

// Casting a double outside the int64_t range is undefined, so such values are clamped first. NaN
// needs its own test because it compares false with both limits.
int64_t TruncateToInt64(double v) {
    if (std::isnan(v)) return 0;
    // As a double this literal rounds up to 2^63, one past the largest int64_t, so the test below
    // must be >= rather than >. The negative limit is exactly the smallest int64_t.
    constexpr double kLimit = 9223372036854775807.0;
    if (v >= kLimit) return std::numeric_limits<int64_t>::max();
    if (v <= -kLimit) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(v);
}

// A float arrives widened to double, which is exact, so "F" and "N" round the float's own value.
// `isFloat` matters just for the shortest text, where the value is narrowed back.
std::string FormatReal(double v, bool isFloat, std::string_view format) {
    char letter;
    int count = 0;
    bool hasCount;
    if (!ParseFormat(format, letter, count, hasCount)) {
        WarnFormat(format);
        return isFloat ? Shortest(static_cast<float>(v)) : Shortest(v);
    }
    switch (letter) {
        case 'F':
            return FormatFixed(v, hasCount ? count : 2, false);
        case 'N':
            return FormatFixed(v, hasCount ? count : 2, true);
        case 'D':
            WarnFormat(format);
            break;  // integers only, as in .NET
        default:
            break;
    }
    return isFloat ? Shortest(static_cast<float>(v)) : Shortest(v);
}

}  // namespace

std::string TruncatedInteger(double value) {
    return std::to_string(TruncateToInt64(value));
}

std::string ToString(double value, std::string_view format) {
    return FormatReal(value, false, format);
}

std::string ToString(float value, std::string_view format) {
    return FormatReal(value, true, format);
}

std::string ToString(int64_t value, std::string_view format) {
    char letter;
    int count = 0;
    bool hasCount;
    if (!ParseFormat(format, letter, count, hasCount)) {
        WarnFormat(format);
        return std::to_string(value);
    }
    switch (letter) {
        case 'F':
        case 'N':
            return FormatFixed(static_cast<double>(value), hasCount ? count : 2, letter == 'N');
        case 'D': {
            // Negating in unsigned arithmetic also works for the smallest int64_t, whose magnitude
            // 2^63 does not fit in the signed type.
            const uint64_t magnitude = value < 0 ? uint64_t{0} - static_cast<uint64_t>(value)
                                                 : static_cast<uint64_t>(value);
            std::string digits = std::to_string(magnitude);
            // The count covers digits and not the sign, so -7 with "D3" gives "-007". Longer
            // numbers are never cut.
            if (static_cast<int>(digits.size()) < count)
                digits.insert(0, static_cast<size_t>(count) - digits.size(), '0');
            return (value < 0 ? "-" : "") + digits;
        }
        default:
            return std::to_string(value);
    }
}

// An empty format means different things here and in ToString: for 12.7f, "{0}" gives "12" but
// "{0:G}" gives "12.7". "{0:}" also has an empty format and acts like "{0}". Text arguments ignore
// the format.
std::string FormatArg::ToText(std::string_view format) const {
    switch (kind_) {
        case Kind::Integer:
            return ToString(i_, format);
        case Kind::Float:
            return format.empty() ? TruncatedInteger(d_) : ToString(static_cast<float>(d_), format);
        case Kind::Double:
            return format.empty() ? TruncatedInteger(d_) : ToString(d_, format);
        case Kind::Text:
            return std::string(s_);
    }
    return {};
}

// Argument text is appended to the output and not scanned again, so braces inside an argument stay
// literal.
std::string FormatList(std::string_view pattern, std::initializer_list<FormatArg> args) {
    std::string out;
    out.reserve(pattern.size() + 8);
    size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        if (c == '}') {
            // "}}" is a literal brace; a lone one is kept as written.
            out += '}';
            i += (i + 1 < pattern.size() && pattern[i + 1] == '}') ? 2 : 1;
            continue;
        }
        if (c != '{') {
            out += c;
            ++i;
            continue;
        }
        if (i + 1 < pattern.size() && pattern[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        const size_t close = pattern.find('}', i);
        const std::string_view inner = close == std::string_view::npos
                                           ? std::string_view{}
                                           : pattern.substr(i + 1, close - i - 1);
        // "{0:F1}" splits at the first colon into index "0" and format "F1"; without a colon the
        // whole inside is the index.
        const size_t colon = inner.find(':');
        const std::string_view indexText = inner.substr(0, colon);
        const std::string_view format =
            colon == std::string_view::npos ? std::string_view{} : inner.substr(colon + 1);
        size_t index = 0;
        const auto res =
            std::from_chars(indexText.data(), indexText.data() + indexText.size(), index);
        // The index must be plain digits filling its whole part, so "{}", "{-1}" and "{0 }" are
        // refused along with indexes past the last argument.
        const bool ok = close != std::string_view::npos && !indexText.empty() &&
                        res.ec == std::errc() && res.ptr == indexText.data() + indexText.size() &&
                        index < args.size();
        if (!ok) {
            Log::Warning("bad placeholder in text pattern \"" + std::string(pattern) + "\"");
            // Without a closing brace the rest of the pattern is copied and the loop ends;
            // otherwise scanning resumes after the brace.
            const size_t end = close == std::string_view::npos ? pattern.size() : close + 1;
            out += pattern.substr(i, end - i);
            i = end;
            continue;
        }
        out += args.begin()[index].ToText(format);
        i = close + 1;
    }
    return out;
}

}  // namespace engine
