// The progress code: what it carries, that no single mistyped symbol gets through, that codes of
// one version read in the next and the other way round as far as keys are known, and that an
// import replaces the progress whole or not at all.
#include "core/ProgressCode.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "platform/log/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/support/TempPrefs.h"

using engine::PlayerPrefs;
using engine::PrefEntry;
using engine::PrefValue;
using Kind = ProgressCode::KeyKind;

namespace {

// The 32 symbols a code is written in. I, L, O and U are left out, so each symbol has 31 wrong
// alternatives to try.
constexpr std::string_view Alphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";

using Pairs = std::vector<std::pair<std::string, PrefValue>>;
// Turns entries into pairs, which compare with == and keep the order, so both sides of a
// comparison must be sorted alike.
Pairs P(const std::vector<PrefEntry>& entries) {
    Pairs out;
    for (const PrefEntry& e : entries) out.emplace_back(e.key, e.value);
    return out;
}

// A value for every key of the table, of each form a key of its kind can hold, plus keys that
// are no progress and must stay out of the code.
std::vector<PrefEntry> EveryKindOfProgress() {
    std::vector<PrefEntry> entries;
    int n = 0;
    for (const ProgressCode::KeyRule& rule : ProgressCode::Keys()) {
        // n starts at 1 and counts every rule, whatever its kind, so the form a key gets depends
        // on its place in the table.
        ++n;
        switch (rule.kind) {
            case Kind::Int:
                // Odd places get a large positive number and even ones a small negative: place 1
                // gives 100000, place 2 gives -2.
                entries.push_back({rule.key, n % 2 ? 100000 * n : -n});
                break;
            case Kind::Float:
                // Odd places get a fraction that binary floats cannot hold exactly, such as 0.37
                // times 3, and even ones a whole number. The round trip must return the same
                // float, not a near one.
                entries.push_back({rule.key, n % 2 ? 0.37f * static_cast<float>(n) : 12.0f});
                break;
            case Kind::BodyName:
                entries.push_back({rule.key, std::string(n % 2 ? "Bear" : "Not a body")});
                break;
            // A mask rule gets no entry under its own key. The unlock entries added after the loop
            // are separate keys, two holding 1 and one holding 0, so both states are carried.
            case Kind::UnlockedMask:
            case Kind::LockedMask:
                break;
        }
    }
    entries.push_back({"HumanHead_Unlocked", 1});
    entries.push_back({"HuggyHead_Unlocked", 1});
    entries.push_back({"MechaTrexHead_Unlocked", 0});
    return entries;
}

// Takes its argument by value, so the caller's list keeps its order. Decoded entries are expected
// in key order, hence the sorting of every expected list.
std::vector<PrefEntry> Sorted(std::vector<PrefEntry> entries) {
    std::sort(entries.begin(), entries.end(),
              [](const PrefEntry& a, const PrefEntry& b) { return a.key < b.key; });
    return entries;
}

std::vector<PrefEntry> ProgressOf(const std::vector<PrefEntry>& entries) {
    std::vector<PrefEntry> out;
    for (const PrefEntry& e : entries)
        if (ProgressCode::IsProgressKey(e.key)) out.push_back(e);
    return out;
}

// A typical save: a player near level 30.
std::vector<PrefEntry> MidGame() {
    // Twelve entries, deliberately not in key order, with two negative numbers and one text among
    // them.
    return {{"Level", 31},
            {"LevelShow", 31},
            {"CurrentUsableDataIndexx", 35},
            {"UsableBodyMaxIndexx", 9},
            {"ActiveSiluete", 36},
            {"CurrentBody", 8},
            {"CurrentWheel_Index", -1},
            {"BossWheelPending", -1},
            {"HumanHead_Unlocked", 1},
            {"MechaSharkBody_Unlocked", 1},
            {"MechaSharkBody_sibling_", std::string("Bear")},
            {"ColorBlindPalette", 1}};
}

TEST(ProgressCodeTest, EveryKindOfProgressRoundTripsAndNothingElseTravels) {
    std::vector<PrefEntry> stored = EveryKindOfProgress();
    // Copied before the foreign keys are added, so it is exactly what may come back.
    const std::vector<PrefEntry> progress = Sorted(stored);
    // Several of these nearly match progress keys: BearArms_Sibling differs from the sibling key
    // in MidGame by its capital S and ending, and Empty_Unlocked_x has text after the unlock
    // suffix. A loose match on part of the name would let them in.
    for (const char* other :
         {"Bear Arms_UsedCount", "BearArms_Sibling", "LastSibling", "LastLevelStartIndexReceived",
          "CorvelFirstSession", "BlockAds", "SelfCheckRuns", "Empty_Unlocked_x"})
        stored.push_back({other, 3});

    const ProgressCode::Decoded d = ProgressCode::Decode(ProgressCode::Encode(stored));
    ASSERT_TRUE(d.ok) << d.error;
    EXPECT_EQ(d.version, ProgressCode::Version);
    EXPECT_EQ(d.skipped, 0);
    EXPECT_EQ(P(d.entries), P(progress));
}

TEST(ProgressCodeTest, ACodeIsGroupedAndReadsHoweverItIsTyped) {
    const std::string code = ProgressCode::Encode(MidGame());
    // With a dash after every four symbols, 59 characters hold at most 48 symbols and 11 dashes,
    // for all twelve entries.
    EXPECT_LT(code.size(), 60u) << code;
    for (size_t i = 4; i < code.size(); i += 5) EXPECT_EQ(code[i], '-') << code;

    std::string loose;  // lower case, no dashes, spaces between, look-alikes for 0 and 1
    for (const char c : code) {
        if (c == '-') {
            loose += ' ';
        } else {
            const char lower = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            // Neither letter is in the alphabet, so the decoder has to map o back to 0 and L back
            // to 1 before looking symbols up.
            loose += c == '0' ? 'o' : c == '1' ? 'L' : lower;
        }
    }
    const ProgressCode::Decoded d = ProgressCode::Decode(loose);
    ASSERT_TRUE(d.ok) << loose << ": " << d.error;
    EXPECT_EQ(P(d.entries), P(Sorted(MidGame())));
}

TEST(ProgressCodeTest, EverySingleMistypedSymbolIsRejected) {
    // The empty save gives a code with no entries, where a slip can only hit the parts that every
    // code has.
    for (const std::vector<PrefEntry>& save : {std::vector<PrefEntry>{}, MidGame()}) {
        const std::string code = ProgressCode::Encode(save);
        int tried = 0;
        for (size_t at = 0; at < code.size(); ++at) {
            // Dashes carry nothing and are ignored on reading, so only real symbols are replaced.
            if (code[at] == '-') continue;
            for (const char c : Alphabet) {
                if (c == code[at]) continue;
                std::string typo = code;
                typo[at] = c;
                const ProgressCode::Decoded d = ProgressCode::Decode(typo);
                EXPECT_FALSE(d.ok) << typo << " from " << code;
                // The message matters as well as the refusal: wherever the slip falls, the player
                // must be told of a typo and not of some other fault.
                EXPECT_EQ(d.error, ProgressCode::TypoMessage) << typo;
                ++tried;
            }
        }
        // Without this an empty code would pass, as the loops would have nothing to check.
        EXPECT_GT(tried, 0);
    }
}

TEST(ProgressCodeTest, WhatIsNoCodeIsRefusedWithoutACrash) {
    const std::string good = ProgressCode::Encode(MidGame());
    const std::string cases[] = {
        "",
        "----",
        "HELLO WORLD",
        good.substr(0, good.size() - 1),  // a symbol short
        good + "0",                       // a symbol too many
        good.substr(0, 10),               // half of it
        good + "-" + good,                // pasted twice
        std::string(200, 'Z'),
        "0403-W11Y-1130-R4GG-90A1-0601-#G0J",  // not of the alphabet
    };
    for (const std::string& c : cases) {
        const ProgressCode::Decoded d = ProgressCode::Decode(c);
        EXPECT_FALSE(d.ok) << '"' << c << '"';
        EXPECT_FALSE(d.error.empty()) << c;
        // A refused code hands back no entries, so a caller cannot pick up a half-read list.
        EXPECT_TRUE(d.entries.empty()) << c;
    }
}

// A next version appends keys to the table: its decoder still reads every code of this one,
// and this one reads the next's codes as far as it knows the keys.
TEST(ProgressCodeTest, CodesReadAcrossAVersionBump) {
    // A copy of the table, extended only at its end; the real one stays as it is for the calls
    // below that pass no table.
    ProgressCode::KeyTable next = ProgressCode::Keys();
    next.push_back({"TrophyCount", Kind::Int});
    next.push_back({"FavouriteArena", Kind::BodyName});
    constexpr int NextVersion = ProgressCode::Version + 1;

    const std::string old = ProgressCode::Encode(MidGame());
    const ProgressCode::Decoded readByNext = ProgressCode::Decode(old, next);
    ASSERT_TRUE(readByNext.ok) << readByNext.error;
    // The version comes from the code itself, so it stays the old one though the longer table
    // reads it.
    EXPECT_EQ(readByNext.version, ProgressCode::Version);
    EXPECT_EQ(P(readByNext.entries), P(Sorted(MidGame())));

    std::vector<PrefEntry> later = MidGame();
    later.push_back({"TrophyCount", 12});
    later.push_back({"FavouriteArena", std::string("Volcano")});
    const std::string newer = ProgressCode::Encode(later, next, NextVersion);
    // Reading the new code with its own table first shows that the code is sound, so a failure
    // further down lies in reading it with the shorter table.
    const ProgressCode::Decoded inNext = ProgressCode::Decode(newer, next);
    ASSERT_TRUE(inNext.ok);
    EXPECT_EQ(P(inNext.entries), P(Sorted(later)));

    const ProgressCode::Decoded readHere = ProgressCode::Decode(newer);
    ASSERT_TRUE(readHere.ok) << readHere.error;
    EXPECT_EQ(readHere.version, NextVersion);
    // The two skipped keys are TrophyCount and FavouriteArena: fourteen entries went in and the
    // twelve known ones come out. One skipped value is a number and the other a text, so both
    // forms must be passed over without harm to the rest.
    EXPECT_EQ(readHere.skipped, 2);
    EXPECT_EQ(P(readHere.entries), P(Sorted(MidGame()))) << "the known keys are kept";
}

class ProgressImportTest : public ::testing::Test {
  protected:
    testing_support::TempPrefs prefs;

    static std::vector<PrefEntry> Stored() { return PlayerPrefs::Entries(); }
    // Not the SetUp hook that gtest calls by itself: each test calls it first. It saves at the
    // end, so memory and file agree before the import starts.
    void SetUpSave() {
        PlayerPrefs::SetInt("Level", 7);
        PlayerPrefs::SetInt("HuggyHead_Unlocked", 1);
        PlayerPrefs::SetInt("Tiger Head_UsedCount", 4);  // this device's, stays
        PlayerPrefs::SetInt("CorvelFirstSession", 0);    // this device's, stays
        PlayerPrefs::Save();
    }
};

TEST_F(ProgressImportTest, ReplacesTheProgressAndLeavesThisDevicesKeys) {
    SetUpSave();
    const ProgressCode::ImportResult r = ProgressCode::Import(ProgressCode::Encode(MidGame()));
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.restored, static_cast<int>(MidGame().size()));
    prefs.Reopen();  // all of it reached the file
    EXPECT_EQ(P(ProgressOf(Stored())), P(Sorted(MidGame())));
    EXPECT_FALSE(PlayerPrefs::HasKey("HuggyHead_Unlocked")) << "progress of the old save stayed";
    EXPECT_EQ(PlayerPrefs::GetInt("Tiger Head_UsedCount", 0), 4);
    // The default is 1 while 0 is stored, so a lost key would show up here instead of passing as
    // the default.
    EXPECT_EQ(PlayerPrefs::GetInt("CorvelFirstSession", 1), 0);
}

TEST_F(ProgressImportTest, AFailedImportLeavesTheStoreAsItWas) {
    SetUpSave();
    // Holds every stored key, not just the progress, so a change to this device's own values would
    // be noticed too.
    const std::vector<PrefEntry> before = Stored();

    std::string typo = ProgressCode::Encode(MidGame());
    // The third symbol lies in the first group and is no dash. It becomes A, or B if it was A
    // already, so the code always differs in one valid symbol.
    typo[2] = typo[2] == 'A' ? 'B' : 'A';
    EXPECT_FALSE(ProgressCode::Import(typo).ok);
    EXPECT_EQ(P(Stored()), P(before));

    // Another connection holding the write lock makes the save fail half-way through.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open((prefs.dir() / "prefs.sqlite").c_str(), &other), SQLITE_OK);
    // IMMEDIATE takes the write lock at once; a plain BEGIN would wait for the first write and
    // block nothing here.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    ProgressCode::ImportResult r;
    {
        engine::LogCapture log;
        r = ProgressCode::Import(ProgressCode::Encode(MidGame()));
    }
    // The lock has to go before the save further down, which could not reach the file otherwise.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());
    EXPECT_EQ(P(Stored()), P(before)) << "the game went on with half an import";
    // A change left waiting by the failed import would be written by this save, and the reopen
    // would then bring it to light.
    PlayerPrefs::Save();
    prefs.Reopen();
    EXPECT_EQ(P(Stored()), P(before)) << "the file holds part of the import";
}

}  // namespace
