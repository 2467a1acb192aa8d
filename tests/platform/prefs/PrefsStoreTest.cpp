/*
 * Exercises the typed key-value store on its own, then the static front that keeps one current
 * store for the process. The store tests build their own stores, so they share nothing. The static
 * front does share state between calls: it starts in memory, switches to a file on Open, and goes
 * back to an empty memory store on Close. Its fixture therefore closes it after a test, before the
 * temporary folder goes away.
 */
#include <gtest/gtest.h>

#include "TempFolder.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PrefsStore.h"

using namespace engine;

namespace {

// Writes `key` as the given type with a value that differs from every default used below.
void SetAs(PrefsStore& store, PrefType type, std::string_view key) {
    // The tests below compare against these exact literals, so a change here has to be made there
    // too.
    switch (type) {
        case PrefType::Int:
            store.SetInt(key, 42);
            break;
        case PrefType::Float:
            store.SetFloat(key, 2.5f);
            break;
        case PrefType::String:
            store.SetString(key, "stored");
            break;
    }
}

TEST(PrefsStore, UnwrittenKeysReadAsTheDefaultPassedAndReadsWriteNothing) {
    PrefsStore store;
    EXPECT_EQ(store.GetInt("Level", 1), 1);
    // The second default is what proves the point: had the first read stored its 1, this one would
    // return 1 instead of -7.
    EXPECT_EQ(store.GetInt("Level", -7), -7);
    EXPECT_EQ(store.GetFloat("IncomeUpperAmount", 0.25f), 0.25f);
    EXPECT_EQ(store.GetString("Frog_sibling_", ""), "");
    EXPECT_EQ(store.GetString("Frog_sibling_", "fallback"), "fallback");
    EXPECT_FALSE(store.HasKey("Level"));
    EXPECT_TRUE(store.Entries().empty());
    EXPECT_FALSE(store.HasUnsavedChanges());
}

TEST(PrefsStore, AKeyHoldsOneTypeAndReadingAnotherGivesTheDefault) {
    const PrefType types[] = {PrefType::Int, PrefType::Float, PrefType::String};
    for (PrefType written : types) {
        PrefsStore store;
        SetAs(store, written, "Key");
        SCOPED_TRACE(std::string("written as ") + std::string(PrefTypeName(written)));
        EXPECT_TRUE(store.HasKey("Key"));
        // Written as Float, for example, the key gives -1 as an int, 2.5 as a float and "none" as
        // a string. No conversion between types takes place.
        EXPECT_EQ(store.GetInt("Key", -1), written == PrefType::Int ? 42 : -1);
        EXPECT_EQ(store.GetFloat("Key", -1.0f), written == PrefType::Float ? 2.5f : -1.0f);
        EXPECT_EQ(store.GetString("Key", "none"), written == PrefType::String ? "stored" : "none");

        // Setting it as each other type replaces the value and its type.
        for (PrefType next : types) {
            // Skipping the same type leaves the six ordered pairs of different types.
            if (next == written) continue;
            PrefsStore replaced;
            SetAs(replaced, written, "Key");
            SetAs(replaced, next, "Key");
            const auto entries = replaced.Entries();
            // Two entries would mean the old value was kept beside the new one. The assert also
            // guards the index below.
            ASSERT_EQ(entries.size(), 1u);
            EXPECT_EQ(entries[0].type(), next);
            EXPECT_EQ(replaced.GetInt("Key", -1), next == PrefType::Int ? 42 : -1);
            EXPECT_EQ(replaced.GetString("Key", "none"),
                      next == PrefType::String ? "stored" : "none");
        }
    }
}

TEST(PrefsStore, KeysAreCaseSensitive) {
    PrefsStore store;
    store.SetInt("Level", 3);
    store.SetInt("level", 9);
    EXPECT_EQ(store.GetInt("Level", 0), 3);
    EXPECT_EQ(store.GetInt("level", 0), 9);
    EXPECT_FALSE(store.HasKey("LEVEL"));
}

TEST(PrefsStore, DeleteKeyAndDeleteAllLeaveDefaults) {
    PrefsStore store;
    store.SetInt("A", 1);
    store.SetFloat("B", 2);
    store.SetString("C", "3");
    store.DeleteKey("B");
    // Deleting an unknown key must be harmless; "A" is checked afterwards to show that it
    // survived.
    store.DeleteKey("NeverWritten");
    EXPECT_FALSE(store.HasKey("B"));
    EXPECT_EQ(store.GetFloat("B", -1), -1);
    EXPECT_TRUE(store.HasKey("A"));

    store.DeleteAll();
    for (const char* key : {"A", "B", "C"}) EXPECT_FALSE(store.HasKey(key)) << key;
    EXPECT_EQ(store.GetString("C", "gone"), "gone");
    store.SetInt("A", 5);
    EXPECT_EQ(store.GetInt("A", 0), 5);
}

TEST(PrefsStore, EntriesAreSortedBytewiseByKeyWithTypeAndValue) {
    PrefsStore store;
    store.SetString("b", "text");
    store.SetInt("Z", 1);
    store.SetFloat("a", 0.5f);
    store.SetInt("\xc3\xa9", 2);  // é sorts after every ASCII key
    store.SetInt("B", 3);
    const auto entries = store.Entries();
    ASSERT_EQ(entries.size(), 5u);
    // Byte order puts B (0x42) and Z (0x5A) before a (0x61) and b (0x62). The last key starts with
    // 0xC3, so a comparison of signed chars would wrongly put it first.
    const char* keys[] = {"B", "Z", "a", "b", "\xc3\xa9"};
    for (size_t i = 0; i < entries.size(); ++i) EXPECT_EQ(entries[i].key, keys[i]) << i;
    EXPECT_EQ(entries[2].type(), PrefType::Float);
    EXPECT_EQ(std::get<float>(entries[2].value), 0.5f);
    EXPECT_EQ(entries[3].type(), PrefType::String);
    EXPECT_EQ(std::get<std::string>(entries[3].value), "text");
}

class PlayerPrefsTest : public ::testing::Test {
  protected:
    // GoogleTest runs TearDown before it destroys the fixture, so the store lets go of its file
    // before folder_ deletes the directory.
    void TearDown() override { PlayerPrefs::Close(); }
    engine::testing::TempFolder folder_;
};

TEST_F(PlayerPrefsTest, WorksInMemoryUntilOpenedAndCloseDropsUnsavedWrites) {
    PlayerPrefs::SetInt("Level", 4);
    EXPECT_EQ(PlayerPrefs::GetInt("Level", 1), 4);
    // With no file behind it, Save still reports success, so callers need no special case for the
    // memory store.
    EXPECT_TRUE(PlayerPrefs::Save());
    EXPECT_FALSE(PlayerPrefs::Store().IsPersistent());

    const auto path = folder_ / "prefs.sqlite";
    PlayerPrefs::Open(path);
    EXPECT_TRUE(PlayerPrefs::Store().IsPersistent());
    EXPECT_FALSE(PlayerPrefs::HasKey("Level"));  // the memory store is not carried over
    PlayerPrefs::SetInt("Level", 7);
    PlayerPrefs::SetString("Name", "saved");
    ASSERT_TRUE(PlayerPrefs::Save());
    // Written after the last Save, so Close must discard it. The reopened file has to give
    // "saved", not "unsaved".
    PlayerPrefs::SetString("Name", "unsaved");
    PlayerPrefs::Close();
    EXPECT_FALSE(PlayerPrefs::HasKey("Level"));

    PlayerPrefs::Open(path);
    EXPECT_EQ(PlayerPrefs::GetInt("Level", 1), 7);
    EXPECT_EQ(PlayerPrefs::GetString("Name", ""), "saved");
}

}  // namespace
