/*
 * Keeps typed settings in a map in memory and writes them out only on an explicit save. Getters
 * read the map alone; setters and deletes change it at once and note the key in a set of pending
 * changes. A save hands the map, that set and the clear flag to the file, and resets them only on
 * success, so a failed save can be repeated. An open transaction turns saves into a note that the
 * outermost end acts on.
 */
#include "platform/prefs/PrefsStore.h"

#include "platform/prefs/PrefsFile.h"

namespace engine {

PrefsStore::PrefsStore() = default;

PrefsStore::PrefsStore(const std::filesystem::path& path)
    : path_(path), file_(PrefsFile::Open(path, values_)) {}

PrefsStore::~PrefsStore() = default;

template <typename T>
const T* PrefsStore::Find(std::string_view key) const {
    const auto it = values_.find(key);
    // A missing key and a value of another type both give null, so the getters need only one check
    // before using the default.
    return it == values_.end() ? nullptr : std::get_if<T>(&it->second);
}

int32_t PrefsStore::GetInt(std::string_view key, int32_t defaultValue) const {
    const int32_t* value = Find<int32_t>(key);
    return value != nullptr ? *value : defaultValue;
}

float PrefsStore::GetFloat(std::string_view key, float defaultValue) const {
    const float* value = Find<float>(key);
    return value != nullptr ? *value : defaultValue;
}

std::string PrefsStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const std::string* value = Find<std::string>(key);
    return value != nullptr ? *value : std::string(defaultValue);
}

void PrefsStore::SetInt(std::string_view key, int32_t value) {
    Set(key, value);
}
void PrefsStore::SetFloat(std::string_view key, float value) {
    Set(key, value);
}
void PrefsStore::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

void PrefsStore::Set(std::string_view key, PrefValue value) {
    values_.insert_or_assign(std::string(key), std::move(value));
    changed_.emplace(key);
}

bool PrefsStore::HasKey(std::string_view key) const {
    return values_.contains(key);
}

void PrefsStore::DeleteKey(std::string_view key) {
    // Marked even when absent, so a row that was ignored on load (wrong type) goes too.
    if (const auto it = values_.find(key); it != values_.end()) values_.erase(it);
    changed_.emplace(key);
}

void PrefsStore::DeleteAll() {
    values_.clear();
    // Earlier marks are covered by the wipe; keys set after it are marked afresh and written once
    // the old rows are gone.
    changed_.clear();
    clearAll_ = true;
}

bool PrefsStore::EndTransaction() {
    // Begin, Begin, Save, End, End: the first End takes the depth from 2 to 1 and returns, the
    // second reaches 0 and saves. An End without a Begin changes nothing.
    if (transactionDepth_ == 0 || --transactionDepth_ > 0 || !saveHeld_) return true;
    saveHeld_ = false;
    return Save();
}

bool PrefsStore::Save() {
    if (transactionDepth_ > 0) {
        saveHeld_ = true;
        // True here means held, not written; the result of the write comes from the outermost
        // EndTransaction().
        return true;
    }
    if (!HasUnsavedChanges()) return true;
    if (file_ == nullptr) {
        // Memory-only stores have nothing to write; one whose file failed to open keeps its
        // changes pending, as the reason was logged once when it opened.
        if (!path_.empty()) return false;
    } else {
        // Counted before the write, so failed attempts are included.
        ++fileWrites_;
        if (!file_->Write(clearAll_, values_, changed_)) return false;
    }
    changed_.clear();
    clearAll_ = false;
    return true;
}

bool PrefsStore::Checkpoint() {
    return file_ == nullptr || file_->Checkpoint();
}

std::vector<PrefEntry> PrefsStore::Entries() const {
    std::vector<PrefEntry> entries;
    entries.reserve(values_.size());
    for (const auto& [key, value] : values_) entries.push_back({key, value});
    return entries;
}

}  // namespace engine
