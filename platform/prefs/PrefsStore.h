#pragma once
// The settings store: typed values by case-sensitive key, read with a default, written to
// memory, and made durable all together by an explicit Save().
//
// A key holds one type at a time. Reading it as another type gives the default; setting it as
// another type replaces it. Nothing reaches the file before Save(), and closing the store does
// not save: callers decide when their writes count. Main thread only.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs/PrefValue.h"

namespace engine {

class PrefsFile;

class PrefsStore {
  public:
    // In memory only: Save() succeeds and keeps nothing. For tests and tools.
    PrefsStore();
    // Backed by the settings file at `path`, created when missing. Never fails: an unreadable
    // file is moved aside (see PrefsFile) and the store starts from defaults.
    explicit PrefsStore(const std::filesystem::path& path);
    ~PrefsStore();
    PrefsStore(const PrefsStore&) = delete;
    PrefsStore& operator=(const PrefsStore&) = delete;

    int32_t GetInt(std::string_view key, int32_t defaultValue) const;
    float GetFloat(std::string_view key, float defaultValue) const;
    std::string GetString(std::string_view key, std::string_view defaultValue) const;
    void SetInt(std::string_view key, int32_t value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Writes every change since the last successful save in one transaction. On failure
    // (logged) the changes stay pending and the next Save() tries them again.
    bool Save();
    bool HasUnsavedChanges() const { return clearAll_ || !changed_.empty(); }

    // Between Begin and End every Save() is held back and End makes one save of it all, so a
    // multi-step change (a level end, a prize claim) reaches the file whole or not at all.
    // Pairs nest; only the outermost End saves, and only when a Save() was asked for.
    void BeginTransaction() { ++transactionDepth_; }
    bool EndTransaction();
    bool InTransaction() const { return transactionDepth_ > 0; }
    // Empties the file's -wal into the file itself (see PrefsFile); a no-op in memory.
    bool Checkpoint();
    // Saves that reached the file (or tried to) since the store opened.
    int FileWrites() const { return fileWrites_; }

    // Every entry as the game sees it now (unsaved changes included), sorted by key.
    std::vector<PrefEntry> Entries() const;

    // True when saves reach a file; false in memory or after the file could not be opened.
    bool IsPersistent() const { return file_ != nullptr; }
    const std::filesystem::path& path() const { return path_; }

  private:
    template <typename T>
    const T* Find(std::string_view key) const;
    void Set(std::string_view key, PrefValue value);

    std::filesystem::path path_;
    // Declared before file_, which is opened into it.
    PrefMap values_;
    std::unique_ptr<PrefsFile> file_;
    // Keys written or deleted since the last save, and whether a DeleteAll came first.
    std::set<std::string, std::less<>> changed_;
    bool clearAll_ = false;
    int transactionDepth_ = 0;
    bool saveHeld_ = false;
    int fileWrites_ = 0;
};

}  // namespace engine
