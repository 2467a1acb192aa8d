/*
 * Tables of input and expected text pin down how Format and ToString turn numbers and patterns
 * into strings. A bare placeholder cuts a number down to its integer part, while the F, N and D
 * specifiers round, group or pad. Malformed patterns come back unchanged and leave a line in the
 * log. Only the TextLabel test needs an Engine, because it formats through a component on a
 * GameObject.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/ui/TextFormat.h"
#include "platform/ui/TextLabel.h"

using namespace engine;

namespace {

// The fraction is dropped toward zero, so -3.9 gives -3 and not -4, and -0.5 gives 0 with no minus
// sign. NaN is expected as 0. The 1e10 row is beyond a 32-bit int, so the value cannot go through
// one on its way to text.
TEST(TextFormat, BarePlaceholderPrintsTheIntegerPartOfAFloat) {
    const std::pair<float, const char*> cases[] = {{12.7f, "12"},
                                                   {12.0f, "12"},
                                                   {0.99f, "0"},
                                                   {-0.5f, "0"},
                                                   {-3.9f, "-3"},
                                                   {175.f, "175"},
                                                   {2.5f, "2"},
                                                   {-2.5f, "-2"},
                                                   {1e10f, "10000000000"},
                                                   {std::numeric_limits<float>::quiet_NaN(), "0"}};
    for (auto [v, expected] : cases) EXPECT_EQ(Format("{0}", v), expected) << v;
    EXPECT_EQ(Format("{0}", 7.9), "7");  // doubles too
    EXPECT_EQ(Format("{0}", -42), "-42");
}

// Rounding halves to even would turn 0.5 into 0 and 2.5 into 2, where these rows want 1 and 3. A
// result of zero loses its sign, so -0.4 gives 0 while -0.5 still gives -1.
TEST(TextFormat, F0RoundsExactHalvesAwayFromZero) {
    const std::pair<double, const char*> cases[] = {{0.5, "1"},
                                                    {1.5, "2"},
                                                    {2.5, "3"},
                                                    {-0.5, "-1"},
                                                    {-2.5, "-3"},
                                                    {2.4999, "2"},
                                                    {-0.4, "0"},
                                                    {-0.0, "0"},
                                                    {9.5, "10"},
                                                    {99.5, "100"},
                                                    {0.0, "0"},
                                                    {12.7, "13"},
                                                    {1000000.5, "1000001"},
                                                    {-1e15, "-1000000000000000"}};
    for (auto [v, expected] : cases) EXPECT_EQ(ToString(v, "F0"), expected) << v;
    // The exact binary value decides: this float lies just below one half.
    EXPECT_EQ(ToString(0.49999997f, "F0"), "0");
    EXPECT_EQ(ToString(5, "F0"), "5");
}

TEST(TextFormat, FixedAndGroupedDecimals) {
    // 2.25 and 0.125 are exact in binary, so they are true halves; 1.005 lies below its half.
    EXPECT_EQ(ToString(2.25, "F1"), "2.3");
    EXPECT_EQ(ToString(-2.25, "F1"), "-2.3");
    EXPECT_EQ(ToString(0.125, "F2"), "0.13");
    EXPECT_EQ(ToString(1.005, "F2"), "1.00");
    // Rounding carries into a new integer digit.
    EXPECT_EQ(ToString(9.999, "F2"), "10.00");
    // F without a digit count means two decimals.
    EXPECT_EQ(ToString(3.0, "F"), "3.00");
    // The sign is judged after rounding, so no "-0.00" appears.
    EXPECT_EQ(ToString(-0.001, "F2"), "0.00");
    EXPECT_EQ(ToString(1234567.891, "N2"), "1,234,567.89");
    // Rounding comes before grouping: 999.5 becomes 1000 and only then gets its comma.
    EXPECT_EQ(ToString(999.5, "N0"), "1,000");
    EXPECT_EQ(ToString(-1234.0, "N0"), "-1,234");
    EXPECT_EQ(ToString(7, "D3"), "007");
    // The minus sign does not count toward the three digits.
    EXPECT_EQ(ToString(-7, "D3"), "-007");
    // As a double this float is about 12.6999998, so printing it at double precision would fail
    // here.
    EXPECT_EQ(ToString(12.7f), "12.7");
    EXPECT_EQ(ToString(std::numeric_limits<double>::infinity(), "F0"), "Infinity");
}

TEST(TextFormat, TemplatesKeepTheirSurroundingText) {
    EXPECT_EQ(Format("-%{0}", static_cast<int>(0.2f * 100)), "-%20");
    EXPECT_EQ(Format("%{0}", 50.0f), "%50");
    EXPECT_EQ(Format("{0}%", 99.9f), "99%");
    EXPECT_EQ(Format("Level {0}", 1), "Level 1");
    EXPECT_EQ(Format("Level_{0}_{1}", 40, "Fail"), "Level_40_Fail");
    EXPECT_EQ(Format("+{0:F0}", 14.5f), "+15");
    // Arguments are picked by index, not by the order in which the placeholders appear.
    EXPECT_EQ(Format("{1} then {0}", "a", std::string("b")), "b then a");
    // Doubled braces stand for literal ones, so the first "{0}" in the result was never a
    // placeholder.
    EXPECT_EQ(Format("{{0}} is {0}", 3), "{0} is 3");
}

TEST(TextFormat, MalformedPatternsWarnAndStayLiteral) {
    LogCapture log;
    EXPECT_EQ(Format("x{1}y", 5), "x{1}y");
    EXPECT_EQ(Format("open {0", 5), "open {0");
    EXPECT_EQ(Format("{a}", 5), "{a}");
    // Counted before the ToString call below, so it proves one line for each of the three bad
    // patterns: index out of range, missing brace, and a name instead of a number.
    EXPECT_EQ(log.lines.size(), 3u);
    EXPECT_EQ(ToString(1.5, "Q7"), "1.5");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "unknown number format \"Q7\""));
}

TEST(TextLabel, SetTextWithAPatternFormats) {
    Engine engine;
    GameObject* go = GameObject::Create("Label");
    TextLabel* label = go->AddComponent<TextLabel>();
    label->SetText("{0}", 174.6f);
    EXPECT_EQ(label->text(), "174");
    // Plain text is never treated as a pattern.
    label->SetText(std::string("{0}"));
    EXPECT_EQ(label->text(), "{0}");
}

}  // namespace
