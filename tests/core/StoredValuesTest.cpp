// Stored numbers come from a file a player can edit: each is read into the range play can give
// it, with one warning naming the key, so no counter overflows or soft-locks the game.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <variant>

#include "core/Data.h"
#include "core/GameManager.h"
#include "platform/log/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/core/GameFixture.h"
#include "tests/support/TempPrefs.h"

using engine::PlayerPrefs;

namespace {

constexpr int32_t IntMax = std::numeric_limits<int32_t>::max();
constexpr int32_t IntMin = std::numeric_limits<int32_t>::min();
constexpr float Inf = std::numeric_limits<float>::infinity();

// One stored value and what reading it must give. The type held in stored decides whether it is
// written as an int or a float, and read widens either to double, which holds every int32 exactly.
struct TamperedValue {
    const char* key;
    std::variant<int32_t, float> stored;
    std::function<double()> read;
    double expected;
};

// Values past either end come back as the nearest limit, and NaN, which has no nearest limit, as
// 0. The floor differs by key: 1 for LevelShow, 6 for ActiveSiluete, -1 for CurrentWheel_Index.
// Some rows read through PlayerPrefs directly, so the limits must hold there and not just in Data.
const TamperedValue Cases[] = {
    {"Level", IntMax, [] { return Data::Level(); }, 1'000'000},
    {"LevelShow", -5, [] { return Data::LevelShow(); }, 1},
    {"ActiveSiluete", -100, [] { return Data::ActiveSiluete(); }, 6},
    {"UsableBodyMaxIndexx", -3, [] { return Data::UsableBodyMaxIndex(); }, 2},
    {"UsableBodyMaxIndexx", IntMax, [] { return Data::UsableBodyMaxIndex(); }, 1'000'000},
    {"CurrentUsableDataIndexx", IntMin, [] { return Data::CurrentUsableDataIndex(); }, 5},
    {"CurrentBody", -7, [] { return static_cast<int>(Data::CurrentBodyType()); }, 0},
    {"LastSibling", IntMax, [] { return Data::LastSibling(); }, 1'000'000'000},
    {"CurrentWheel_Index", -9, [] { return PlayerPrefs::GetInt("CurrentWheel_Index", 0); }, -1},
    {"Frog Legs_UsedCount", -4, [] { return PlayerPrefs::GetInt("Frog Legs_UsedCount", 0); }, 0},
    {"FrogLegs_Sibling", IntMax, [] { return PlayerPrefs::GetInt("FrogLegs_Sibling", 0); },
     1'000'000'000},
    {"LastLevelStartIndexReceived", -1,
     [] { return PlayerPrefs::GetInt("LastLevelStartIndexReceived", 0); }, 0},
    {"ItemDiscountValue", std::numeric_limits<float>::quiet_NaN(),
     [] { return Data::ItemDiscountValue(); }, 0},
    {"ItemDiscountValue", 7.0f, [] { return Data::ItemDiscountValue(); }, 1},
    {"ItemDiscountCount", -Inf, [] { return Data::ItemDiscountCount(); }, 0},
    {"IncomeUpperLeftCount", -2.0f, [] { return Data::IncomeUpperLeftCount(); }, 0},
};

class StoredValuesTest : public GameFixture {
  protected:
    testing_support::TempPrefs prefs;
};

TEST_F(StoredValuesTest, ATamperedNumberReadsInRangeWithOneWarningNamingItsKey) {
    for (const TamperedValue& c : Cases) {
        SCOPED_TRACE(c.key);
        // Leaves the case's key as the only one stored, so no warning can come from an earlier
        // case.
        PlayerPrefs::DeleteAll();
        std::visit(
            [&](auto v) {
                // The branch is chosen at compile time for each type in the variant, so a float
                // never passes through the int setter.
                if constexpr (std::is_same_v<decltype(v), float>) {
                    PlayerPrefs::SetFloat(c.key, v);
                } else {
                    PlayerPrefs::SetInt(c.key, v);
                }
            },
            c.stored);
        PlayerPrefs::Save();
        // Reopening makes the value come from the file, the way an edited one would.
        prefs.Reopen();
        engine::LogCapture log;
        EXPECT_EQ(c.read(), c.expected);
        // The second read must give the same value without a second warning; the count below
        // covers both reads.
        EXPECT_EQ(c.read(), c.expected);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].level, engine::LogLevel::Warning);
        // The quotes are part of the search, so a warning about LevelShow cannot pass for one
        // about Level.
        EXPECT_NE(log.lines[0].message.find(std::string("\"") + c.key + "\""), std::string::npos)
            << log.lines[0].message;
    }
}

TEST_F(StoredValuesTest, InRangeValuesAndBoolsReadAsStored) {
    PlayerPrefs::SetInt("Level", 40);
    PlayerPrefs::SetInt("Haptic", 2);  // any number but 1 reads as off
    // -1 is the lowest value this key may hold, so it must come back unchanged and without a
    // warning.
    PlayerPrefs::SetInt("CurrentWheel_Index", -1);
    PlayerPrefs::Save();
    prefs.Reopen();
    engine::LogCapture log;
    EXPECT_EQ(Data::Level(), 40);
    EXPECT_FALSE(Data::Haptic());
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentWheel_Index", 0), -1);
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(StoredValuesTest, AWinOnCountersAtTheTopOfTheirRangeDoesNotOverflow) {
    for (const char* key : {"Level", "LevelShow", "CurrentUsableDataIndexx"})
        PlayerPrefs::SetInt(key, IntMax);
    PlayerPrefs::Save();
    prefs.Reopen();
    // Keeps the warnings about the three oversized values out of the test output; they are not
    // checked here.
    engine::LogCapture log;
    engine::GameObject::Create("gm")->AddComponent<GameManager>()->GameEnded(true);
    // The counters read as 1,000,000, and the win that would make them 1,000,001 must leave them
    // at the limit. Without it, adding one to the largest int would be undefined behaviour.
    EXPECT_EQ(Data::LevelShow(), 1'000'000);
    EXPECT_EQ(Data::Level(), 1'000'000);
}

}  // namespace
