/*
 * Routes static calls to one current PrefsStore, held in a function-local static that is created
 * in memory on first use, so calls work before Open. Number reads pass through Clamped, which
 * looks the key up in the installed ranges; the other calls go straight to the store. Open and
 * Close swap the store and forget which keys were warned about.
 */
#include "platform/prefs/PlayerPrefs.h"

#include <cmath>
#include <memory>
#include <set>
#include <string>

#include "platform/log/Log.h"
#include "platform/prefs/DataFolder.h"

namespace engine {
namespace {

std::unique_ptr<PrefsStore>& Current() {
    static std::unique_ptr<PrefsStore> store = std::make_unique<PrefsStore>();
    return store;
}

std::vector<PrefRange>& Ranges() {
    static std::vector<PrefRange> ranges;
    return ranges;
}

// Keys already reported for the current store.
std::set<std::string, std::less<>>& Warned() {
    static std::set<std::string, std::less<>> keys;
    return keys;
}

// The first matching entry wins, so a specific key must come before a suffix that also covers it.
// A suffix needs something in front of it: "_volume" matches "music_volume" but not "_volume"
// itself.
const PrefRange* RangeOf(std::string_view key) {
    for (const PrefRange& range : Ranges()) {
        if (range.suffix ? key.size() > range.key.size() && key.ends_with(range.key)
                         : key == range.key)
            return &range;
    }
    return nullptr;
}

template <typename T>
T Clamped(std::string_view key, T value, T defaultValue) {
    const PrefRange* range = RangeOf(key);
    if (range == nullptr) return value;
    // A double holds every int32_t and float exactly, so the comparison below sees only real
    // changes. With range 0..100, a stored 250 becomes 100; a NaN with default 50 becomes 50 and
    // is reported, since NaN equals nothing.
    double v = static_cast<double>(value);
    if (!std::isfinite(v)) v = static_cast<double>(defaultValue);
    const double kept = std::fmin(std::fmax(v, range->lo), range->hi);
    if (kept == static_cast<double>(value)) return value;
    if (Warned().emplace(key).second) {
        Log::Warning("settings key \"" + std::string(key) + "\" holds " + std::to_string(value) +
                     ", outside its range " + std::to_string(static_cast<long long>(range->lo)) +
                     ".." + std::to_string(static_cast<long long>(range->hi)) + "; read as " +
                     std::to_string(static_cast<T>(kept)));
    }
    return static_cast<T>(kept);
}

}  // namespace

// The keys in the table are views, so the text behind them must outlive it.
void PlayerPrefs::SetRanges(std::vector<PrefRange> ranges) {
    Ranges() = std::move(ranges);
}

void PlayerPrefs::Open(const std::filesystem::path& path) {
    // The old store goes first so a reopen of the same file sees everything it committed.
    Current().reset();
    // Current() is null until the next line assigns the new store, so nothing run in between may
    // go through Store().
    Warned().clear();
    Current() = std::make_unique<PrefsStore>(path);
}

void PlayerPrefs::OpenInDataFolder() {
    DataFolder::EnsureExists();
    Open(DataFolder::Path() / FileName);
}

void PlayerPrefs::Close() {
    Warned().clear();
    Current() = std::make_unique<PrefsStore>();
}

// The reference is good only until the next Open or Close, which destroy the store; a Transaction
// holds one and must end before that.
PrefsStore& PlayerPrefs::Store() {
    return *Current();
}

int32_t PlayerPrefs::GetInt(std::string_view key, int32_t defaultValue) {
    return Clamped(key, Store().GetInt(key, defaultValue), defaultValue);
}
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return Clamped(key, Store().GetFloat(key, defaultValue), defaultValue);
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Store().GetString(key, defaultValue);
}
// The value is passed on unclamped, as ranges apply only when a number is read.
void PlayerPrefs::SetInt(std::string_view key, int32_t value) {
    Store().SetInt(key, value);
}
void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Store().SetFloat(key, value);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Store().SetString(key, value);
}
bool PlayerPrefs::HasKey(std::string_view key) {
    return Store().HasKey(key);
}
void PlayerPrefs::DeleteKey(std::string_view key) {
    Store().DeleteKey(key);
}
void PlayerPrefs::DeleteAll() {
    Store().DeleteAll();
}
bool PlayerPrefs::Save() {
    return Store().Save();
}
bool PlayerPrefs::Checkpoint() {
    return Store().Checkpoint();
}
// These values skip the clamp too, so an entry can differ from what GetInt or GetFloat returns for
// its key.
std::vector<PrefEntry> PlayerPrefs::Entries() {
    return Store().Entries();
}

}  // namespace engine
