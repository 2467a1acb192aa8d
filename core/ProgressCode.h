#pragma once
// The progress code: a player's progress as a short code a person can copy by hand to another
// device ("K7QM-3XD2-..."), and back.
//
// Only progress travels: the level reached, the bodies and parts unlocked, the prize wheel's
// state and the player's own switches. What belongs to one device stays behind (analytics and
// ad state, the shop's slot order and new-item counts, tester counters).
//
// Layout: a version number, then tagged entries (key id from a fixed table, wire type, value)
// and a CRC-16 of it all, in base32 without look-alike letters, in groups of four. The key table
// only grows: a later version appends ids, so every older code still reads, and a code from a
// later version reads as far as this build knows its keys (the rest is skipped and counted).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs/PrefValue.h"

class ProgressCode {
  public:
    static constexpr int Version = 1;

    // How a table entry maps to stored keys.
    enum class KeyKind {
        Int,
        Float,
        // The name of a body ("Bear"): sent as its index among the bodies, or as text.
        BodyName,
        // A mask over the special items: those whose "<item>_Unlocked" holds 1, or holds 0.
        UnlockedMask,
        LockedMask,
    };
    struct KeyRule {
        std::string key;  // the stored key; unused by the masks
        KeyKind kind = KeyKind::Int;
    };
    using KeyTable = std::vector<KeyRule>;
    // The keys of this build, by id.
    static const KeyTable& Keys();

    // Whether the stored key is progress that a code carries (and an import replaces).
    static bool IsProgressKey(std::string_view key);

    // The code of the progress among `entries` (other keys are left out).
    static std::string Encode(const std::vector<engine::PrefEntry>& entries);
    static std::string Encode(const std::vector<engine::PrefEntry>& entries, const KeyTable& table,
                              int version);

    struct Decoded {
        bool ok = false;
        std::string error;  // for a person, when !ok
        int version = 0;
        std::vector<engine::PrefEntry> entries;  // sorted by key
        int skipped = 0;                         // entries of keys this build does not know
    };
    static Decoded Decode(std::string_view code);
    static Decoded Decode(std::string_view code, const KeyTable& table);

    // The message for a code that does not check out.
    static constexpr std::string_view TypoMessage =
        "That code has a typo: check the letters and try again";

    // ---- on the settings store
    // The code of the current store's progress.
    static std::string Export();
    struct ImportResult {
        bool ok = false;
        std::string error;
        int restored = 0;  // keys written
        int skipped = 0;
    };
    // Replaces every progress key of the current store with the code's, saved in one transaction:
    // all of it or, on any failure, none (the store is left as it was).
    static ImportResult Import(std::string_view code);
};
