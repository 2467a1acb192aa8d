#include "platform/prefs/PlayerPrefs.h"

#include <memory>

#include "platform/prefs/DataFolder.h"

namespace engine {
namespace {

std::unique_ptr<PrefsStore>& Current() {
    static std::unique_ptr<PrefsStore> store = std::make_unique<PrefsStore>();
    return store;
}

}  // namespace

void PlayerPrefs::Open(const std::filesystem::path& path) {
    // The old store goes first so a reopen of the same file sees everything it committed.
    Current().reset();
    Current() = std::make_unique<PrefsStore>(path);
}

void PlayerPrefs::OpenInDataFolder() {
    DataFolder::EnsureExists();
    Open(DataFolder::Path() / FileName);
}

void PlayerPrefs::Close() {
    Current() = std::make_unique<PrefsStore>();
}

PrefsStore& PlayerPrefs::Store() {
    return *Current();
}

int32_t PlayerPrefs::GetInt(std::string_view key, int32_t defaultValue) {
    return Store().GetInt(key, defaultValue);
}
float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return Store().GetFloat(key, defaultValue);
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    return Store().GetString(key, defaultValue);
}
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
std::vector<PrefEntry> PlayerPrefs::Entries() {
    return Store().Entries();
}

}  // namespace engine
