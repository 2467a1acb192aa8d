#pragma once
// The static settings facade game code calls. The app opens the settings file once at start
// (PlayerPrefs::OpenInDataFolder, or Open with a path); until then, and after Close, calls go
// to a store in memory, which is what tests get. See PrefsStore for the rules.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs/PrefsStore.h"

namespace engine {

// The valid range of a stored number, for a key or for every key ending in a suffix.
struct PrefRange {
    std::string_view key;
    bool suffix = false;
    double lo = 0, hi = 0;
};

class PlayerPrefs {
  public:
    static constexpr std::string_view FileName = "prefs.sqlite";

    // Stored numbers are read into these ranges: a tampered or damaged value outside its range
    // reads as the nearest end (a non-finite float as the default, then kept in range), with one
    // warning line naming the key per opened store. The game installs its table once.
    static void SetRanges(std::vector<PrefRange> ranges);

    // Replaces the current store without saving it.
    static void Open(const std::filesystem::path& path);
    // DataFolder::Path() / FileName, creating the folder.
    static void OpenInDataFolder();
    // Drops the current store without saving; calls go to a fresh store in memory.
    static void Close();
    static PrefsStore& Store();

    static int32_t GetInt(std::string_view key, int32_t defaultValue);
    static float GetFloat(std::string_view key, float defaultValue);
    static std::string GetString(std::string_view key, std::string_view defaultValue);
    static void SetInt(std::string_view key, int32_t value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static bool Save();
    static bool Checkpoint();
    static std::vector<PrefEntry> Entries();

    // Holds back every save made while it lives and saves once at its end (see
    // PrefsStore::BeginTransaction). Bound to the store current when it was made.
    class Transaction {
      public:
        Transaction() : store_(Store()) { store_.BeginTransaction(); }
        ~Transaction() { store_.EndTransaction(); }
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

      private:
        PrefsStore& store_;
    };
};

}  // namespace engine
