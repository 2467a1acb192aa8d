/*
 * Runs PrefsStore against real SQLite files in a temporary folder, to pin down when changes reach
 * the disk, which keys and values survive, what a failed save leaves behind and what becomes of an
 * unreadable file. The tests open a second store on the same path, so what it returns comes from
 * the file and not from the first store's memory. Byte helpers and a separate SQLite connection
 * produce the damaged or locked states. A LogCapture has to exist before the call whose messages
 * it counts.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <bit>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>

#include "TempFolder.h"
#include "platform/log/Log.h"
#include "platform/prefs/PrefsStore.h"

using namespace engine;

namespace {

std::string ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // Stream buffer iterators copy every byte, whitespace included, which the byte-for-byte
    // comparisons need. A file that can't be opened gives an empty string.
    return {std::istreambuf_iterator<char>(in), {}};
}

void WriteBytes(const std::filesystem::path& path, const std::string& bytes, long offset = -1) {
    // Opening for both reading and writing keeps the existing contents, so a patch at an offset
    // leaves the rest of the file alone. That mode fails when the file is missing, and the second
    // open then creates it. With a negative offset writing starts at the beginning, and a longer
    // old file keeps its tail.
    std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
    if (!out) out.open(path, std::ios::binary | std::ios::out);
    if (offset >= 0) out.seekp(offset);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Floats compare by bits so -0 and NaN are checked too; SQLite keeps no NaN payload.
bool SameValue(const PrefValue& a, const PrefValue& b) {
    // Comparing the held types first makes the std::get below unable to throw, and makes int 3
    // differ from float 3.0.
    if (a.index() != b.index()) return false;
    if (const auto* fa = std::get_if<float>(&a)) {
        const float fb = std::get<float>(b);
        if (std::isnan(*fa)) return std::isnan(fb);
        return std::bit_cast<uint32_t>(*fa) == std::bit_cast<uint32_t>(fb);
    }
    return a == b;
}

class PrefsFileTest : public ::testing::Test {
  protected:
    std::filesystem::path Path() const { return folder_ / "prefs.sqlite"; }

    engine::testing::TempFolder folder_;
};

TEST_F(PrefsFileTest, WritesAndDeletesReachTheFileOnlyOnSave) {
    {
        PrefsStore store(Path());
        // A store that only lived in memory would also lose its keys, so the check that unsaved
        // writes are dropped needs a persistent one.
        ASSERT_TRUE(store.IsPersistent());
        store.SetInt("Level", 3);
        store.SetString("Frog_sibling_", "x");
    }
    {
        PrefsStore store(Path());
        EXPECT_FALSE(store.HasKey("Level"));
        EXPECT_FALSE(store.HasKey("Frog_sibling_"));
        store.SetInt("Level", 3);
        store.SetInt("LastSibling", 101);
        store.SetFloat("ItemDiscountValue", 0.5f);
        ASSERT_TRUE(store.Save());
        EXPECT_FALSE(store.HasUnsavedChanges());
        // Later unsaved changes do not disturb what the save made durable.
        store.SetInt("Level", 4);
        store.DeleteKey("LastSibling");
    }
    {
        PrefsStore store(Path());
        // The defaults differ from the stored values, so a missing key can't pass for a saved one:
        // Level would read 1 instead of 3. The unsaved 4 and the unsaved delete must both have
        // gone with the previous store.
        EXPECT_EQ(store.GetInt("Level", 1), 3);
        EXPECT_EQ(store.GetInt("LastSibling", 100), 101);
        EXPECT_EQ(store.GetFloat("ItemDiscountValue", 0), 0.5f);
        store.DeleteKey("LastSibling");
        store.SetInt("Level", 4);
        ASSERT_TRUE(store.Save());
    }
    {
        PrefsStore store(Path());
        EXPECT_EQ(store.GetInt("Level", 1), 4);
        EXPECT_FALSE(store.HasKey("LastSibling"));
        EXPECT_TRUE(store.HasKey("ItemDiscountValue"));
        // DeleteAll and the writes after it land together.
        store.DeleteAll();
        store.SetInt("Fresh", 1);
        ASSERT_TRUE(store.Save());
    }
    PrefsStore store(Path());
    const auto entries = store.Entries();
    // Before DeleteAll the file held Level and ItemDiscountValue. A single remaining entry shows
    // that both went and that the later write was not swept away with them.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].key, "Fresh");
}

TEST_F(PrefsFileTest, ValuesAndAwkwardKeysSurviveAReopenExactly) {
    using Limits = std::numeric_limits<float>;
    // Each key must stay distinct, including two that differ only in case. The strings with a zero
    // byte pass their length, 3 for "a\0b" and 8 for "key\0tail", because construction from a
    // plain literal would stop at the zero. The quotes and SQL text would break a save that pasted
    // keys or values into its statements.
    const std::vector<PrefEntry> cases = {
        {"", PrefValue(int32_t{7})},
        {"CaseKey", PrefValue(int32_t{1})},
        {"casekey", PrefValue(int32_t{2})},
        {"int min", PrefValue(std::numeric_limits<int32_t>::min())},
        {"int max", PrefValue(std::numeric_limits<int32_t>::max())},
        {"float -0", PrefValue(-0.0f)},
        {"float whole", PrefValue(3.0f)},
        {"float pi", PrefValue(3.14159274f)},
        {"float denormal", PrefValue(Limits::denorm_min())},
        {"float max", PrefValue(Limits::max())},
        {"float -inf", PrefValue(-Limits::infinity())},
        {"float nan", PrefValue(Limits::quiet_NaN())},
        {"string empty", PrefValue(std::string())},
        {"string utf8", PrefValue(std::string("Z\xc3\xbcrich \xe2\x9c\x93"))},
        {"string nul", PrefValue(std::string("a\0b", 3))},
        {"it's'; DROP TABLE prefs; --", PrefValue(std::string("'); DELETE FROM prefs; --"))},
        {std::string("key\0tail", 8), PrefValue(int32_t{8})},
    };
    {
        PrefsStore store(Path());
        for (const auto& entry : cases) {
            if (const auto* i = std::get_if<int32_t>(&entry.value)) store.SetInt(entry.key, *i);
            if (const auto* f = std::get_if<float>(&entry.value)) store.SetFloat(entry.key, *f);
            if (const auto* s = std::get_if<std::string>(&entry.value))
                store.SetString(entry.key, *s);
        }
        ASSERT_TRUE(store.Save());
    }
    LogCapture log;
    PrefsStore store(Path());
    // The streamed message is evaluated only when the check fails, so front() is never called on
    // an empty list.
    EXPECT_TRUE(log.lines.empty()) << log.Messages().front();
    const auto loaded = store.Entries();
    // Equal counts rule out merged keys and extra rows, which the lookups below would not notice
    // by themselves.
    ASSERT_EQ(loaded.size(), cases.size());
    for (const auto& expected : cases) {
        const auto it = std::find_if(loaded.begin(), loaded.end(),
                                     [&](const PrefEntry& e) { return e.key == expected.key; });
        ASSERT_NE(it, loaded.end()) << expected.key;
        EXPECT_TRUE(SameValue(it->value, expected.value)) << expected.key;
    }
}

TEST_F(PrefsFileTest, AFailedSaveKeepsItsChangesForTheNextSave) {
    PrefsStore store(Path());
    store.SetInt("Level", 5);

    // Another connection holding the write lock makes the save fail.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(Path().c_str(), &other), SQLITE_OK);
    // IMMEDIATE takes the write lock at once. A plain BEGIN would wait for the first statement and
    // leave the store free to save.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        LogCapture log;
        EXPECT_FALSE(store.Save());
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].level, LogLevel::Error);
        EXPECT_NE(log.lines[0].message.find(Path().string()), std::string::npos);
        EXPECT_TRUE(store.HasUnsavedChanges());
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    // Nothing is set again after the lock is released, so this save can only write the change that
    // the failed one kept.
    EXPECT_TRUE(store.Save());
    PrefsStore reopened(Path());
    EXPECT_EQ(reopened.GetInt("Level", 1), 5);
}

// Ways a settings file stops being readable.
struct Damage {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing; their
    // auto parameter takes its type from this signature.
    void (*apply)(const std::filesystem::path& path);
};

void SaveSomeKeys(const std::filesystem::path& path) {
    PrefsStore store(path);
    // The values alone come to 200 * 40 = 8000 bytes, more than one 4096-byte page, so the table
    // has to spread beyond the file's first page.
    for (int i = 0; i < 200; ++i) store.SetString("key" + std::to_string(i), std::string(40, 'v'));
    ASSERT_TRUE(store.Save());
}

const Damage Damages[] = {
    {"text file", [](const auto& p) { WriteBytes(p, "Level=12\nHaptic=1\n"); }},
    {"overwritten header",
     [](const auto& p) {
         SaveSomeKeys(p);
         // These 16 bytes cover exactly the signature string that begins every SQLite database;
         // the pages after it stay as they were.
         WriteBytes(p, std::string(16, 'X'), 0);
     }},
    {"damaged table page",
     [](const auto& p) {
         SaveSomeKeys(p);
         // Writing from byte 4096 spares the first page, which holds the header and the schema
         // when pages are 4096 bytes. The file still looks like a database, and the damage shows
         // only once the page is read.
         WriteBytes(p, std::string(4096, '\xff'), 4096);
     }},
    {"table of another shape",
     [](const auto& p) {
         sqlite3* db = nullptr;
         sqlite3_open(p.c_str(), &db);
         // This is a valid database with a prefs table, so only its columns can give it away as
         // unusable.
         sqlite3_exec(db, "CREATE TABLE prefs(name, data)", nullptr, nullptr, nullptr);
         sqlite3_close(db);
     }},
    {"folder in its place", [](const auto& p) { std::filesystem::create_directory(p); }},
};

TEST_F(PrefsFileTest, AnUnreadableFileIsMovedAsideLoggedOnceAndDefaultsUsed) {
    for (const Damage& damage : Damages) {
        SCOPED_TRACE(damage.name);
        engine::testing::TempFolder folder;
        const auto path = folder / "prefs.sqlite";
        const auto aside = folder / "prefs.sqlite.corrupt-1";
        damage.apply(path);
        const bool wasFolder = std::filesystem::is_directory(path);
        // The bytes are taken before the store opens, because afterwards this path holds the fresh
        // replacement. A folder has no bytes to compare and is checked by its type instead.
        const std::string original = wasFolder ? "" : ReadBytes(path);

        LogCapture log;
        {
            PrefsStore store(path);
            EXPECT_TRUE(store.IsPersistent());
            EXPECT_TRUE(store.Entries().empty());
            EXPECT_EQ(store.GetInt("Level", 1), 1);
            store.SetInt("Level", 2);
            EXPECT_TRUE(store.Save());
        }
        // The single line covers opening, reading and saving together, so neither the reads nor
        // the save may report the damage again.
        ASSERT_EQ(log.lines.size(), 1u);
        const LogLine& line = log.lines[0];
        EXPECT_EQ(line.level, LogLevel::Error);
        for (const std::string& part : {path.string(), aside.string(), std::string("default")})
            EXPECT_NE(line.message.find(part), std::string::npos) << line.message;

        // Nothing is lost: the old file sits beside the fresh one, byte for byte.
        ASSERT_TRUE(std::filesystem::exists(aside));
        if (wasFolder) {
            EXPECT_TRUE(std::filesystem::is_directory(aside));
        } else {
            // The comparison is wrapped in EXPECT_TRUE so that a mismatch prints the short message
            // and not two whole binary files.
            EXPECT_TRUE(ReadBytes(aside) == original) << "moved-aside copy differs";
        }
        PrefsStore reopened(path);
        EXPECT_EQ(reopened.GetInt("Level", 1), 2);
        // The capture is still active here, so an unchanged count shows that the replacement file
        // opens without complaint.
        EXPECT_EQ(log.lines.size(), 1u);
    }
}

TEST_F(PrefsFileTest, ASecondCorruptFileDoesNotReplaceTheFirstOneMovedAside) {
    WriteBytes(Path(), "first");
    { PrefsStore store(Path()); }
    // WriteBytes does not truncate, so without this removal "second" would be followed by the rest
    // of the fresh database and the exact comparison below would fail.
    std::filesystem::remove(Path());
    WriteBytes(Path(), "second");
    // Capturing starts after the first move, so the one line expected below belongs to the second
    // file.
    LogCapture log;
    { PrefsStore store(Path()); }
    EXPECT_EQ(ReadBytes(folder_ / "prefs.sqlite.corrupt-1"), "first");
    // The number 1 is already taken, so the second file gets the next one and the first keeps its
    // contents.
    EXPECT_EQ(ReadBytes(folder_ / "prefs.sqlite.corrupt-2"), "second");
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].message.find("corrupt-2"), std::string::npos);
}

}  // namespace
