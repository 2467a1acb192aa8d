/*
 * Reads and writes the game's global progress and settings through PlayerPrefs and caches nothing:
 * every getter asks the store again and supplies the fresh-install value as its default. At
 * program start a static initializer hands the store the range allowed for each number. Setters go
 * through the two saving helpers, except the three that call PlayerPrefs::SetInt directly and wait
 * for a later save. The key strings are the save format, odd spellings included, so changing one
 * would cut existing players off from their stored value.
 */
#include "core/Data.h"

#include "platform/prefs/PlayerPrefs.h"

using engine::PlayerPrefs;

namespace {
// Every stored number the game reads, with the range play can give it. Counters that only grow
// start at their fresh-install value; the upper ends leave room to add to them without
// overflowing. Bools are left out: they read true only for a stored 1 already.
constexpr double Most = 1'000'000, MostSibling = 1'000'000'000;
// The variable exists only for its initializer, which installs the ranges during static
// initialization. A getter's default should stay inside its key's range, so change the two
// together.
[[maybe_unused]] const bool rangesInstalled = [] {
    PlayerPrefs::SetRanges({
        {"Level", false, 1, Most},
        {"LevelShow", false, 1, Most},
        {"CurrentUsableDataIndexx", false, 5, Most},
        {"UsableBodyMaxIndexx", false, 2, Most},
        {"ActiveSiluete", false, 6, Most},
        {"LastSibling", false, 0, MostSibling},
        // An index into the body list, which also holds the special bodies.
        {"CurrentBody", false, 0, Most},
        {"BossWheelPending", false, -1, Most},
        {"CurrentWheel_Index", false, -1, Most},
        {"LastLevelStartIndexReceived", false, 0, Most},
        {"CorvelFirstSession", false, 0, 1},
        {"IncomeUpperAmount", false, 0, Most},
        {"IncomeUpperLeftCount", false, 0, Most},
        {"IncomeUpperTakenCount", false, 0, Most},
        {"ItemDiscountCount", false, 0, Most},
        {"ItemDiscountValue", false, 0, 1},
        {"ItemDiscountLastGettedCount", false, 0, Most},
        {"_UsedCount", true, 0, Most},
        {"_Sibling", true, 0, MostSibling},
        {"-", true, 0, Most},
    });
    return true;
}();

int GetInt(const char* key, int def) {
    return PlayerPrefs::GetInt(key, def);
}
void SetIntSaved(const char* key, int v) {
    PlayerPrefs::SetInt(key, v);
    PlayerPrefs::Save();
}
float GetFloat(const char* key, float def) {
    return PlayerPrefs::GetFloat(key, def);
}
void SetFloatSaved(const char* key, float v) {
    PlayerPrefs::SetFloat(key, v);
    PlayerPrefs::Save();
}
}  // namespace

// An unset key counts as on; a stored number other than 1 reads as off.
bool Data::Haptic() {
    return GetInt("Haptic", 1) == 1;
}
void Data::SetHaptic(bool on) {
    SetIntSaved("Haptic", on ? 1 : 0);
}
bool Data::Sound() {
    return GetInt("Sound", 1) == 1;
}
void Data::SetSound(bool on) {
    SetIntSaved("Sound", on ? 1 : 0);
}
// Level and LevelShow are separate counters that GameManager::AddLevel raises together.
// GameManager::GameEnded picks the unlock levels by Level and stops the unlocks by LevelShow.
int Data::Level() {
    return GetInt("Level", 1);
}
void Data::SetLevel(int level) {
    SetIntSaved("Level", level);
}
int Data::LevelShow() {
    return GetInt("LevelShow", 1);
}
void Data::SetLevelShow(int level) {
    SetIntSaved("LevelShow", level);
}
float Data::IncomeUpperAmount() {
    return GetFloat("IncomeUpperAmount", 0);
}
void Data::SetIncomeUpperAmount(float v) {
    SetFloatSaved("IncomeUpperAmount", v);
}
// The counts are kept as floats, which hold whole numbers exactly up to 16,777,216, well above the
// limit of 1,000,000.
float Data::IncomeUpperLeftCount() {
    return GetFloat("IncomeUpperLeftCount", 0);
}
void Data::SetIncomeUpperLeftCount(float v) {
    SetFloatSaved("IncomeUpperLeftCount", v);
}
float Data::IncomeUpperTakenCount() {
    return GetFloat("IncomeUpperTakenCount", 0);
}
void Data::SetIncomeUpperTakenCount(float v) {
    SetFloatSaved("IncomeUpperTakenCount", v);
}
float Data::ItemDiscountCount() {
    return GetFloat("ItemDiscountCount", 0);
}
void Data::SetItemDiscountCount(float v) {
    SetFloatSaved("ItemDiscountCount", v);
}
float Data::ItemDiscountValue() {
    return GetFloat("ItemDiscountValue", 0);
}
void Data::SetItemDiscountValue(float v) {
    SetFloatSaved("ItemDiscountValue", v);
}
float Data::ItemDiscountLastGettedCount() {
    return GetFloat("ItemDiscountLastGettedCount", 0);
}
void Data::SetItemDiscountLastGettedCount(float v) {
    SetFloatSaved("ItemDiscountLastGettedCount", v);
}
bool Data::OpenNewBodyUnlocked() {
    return GetInt("OpenNewBodyUnlocked", 0) == 1;
}
void Data::SetOpenNewBodyUnlocked(bool v) {
    SetIntSaved("OpenNewBodyUnlocked", v ? 1 : 0);
}
// The enumerator's number is what gets stored, so renumbering BodyType would change the body in
// existing saves.
BodyType Data::CurrentBodyType() {
    return static_cast<BodyType>(GetInt("CurrentBody", static_cast<int>(BodyType::Frog)));
}
void Data::SetCurrentBodyType(BodyType v) {
    SetIntSaved("CurrentBody", static_cast<int>(v));
}
// A won even level adds 2 while LevelShow is at most 41, so the first such win takes 5 to 7.
int Data::CurrentUsableDataIndex() {
    return GetInt("CurrentUsableDataIndexx", 5);
}
void Data::SetCurrentUsableDataIndex(int v) {
    SetIntSaved("CurrentUsableDataIndexx", v);
}
int Data::UsableBodyMaxIndex() {
    return GetInt("UsableBodyMaxIndexx", 2);
}
void Data::SetUsableBodyMaxIndex(int v) {
    SetIntSaved("UsableBodyMaxIndexx", v);
}
int Data::LastSibling() {
    return GetInt("LastSibling", 100);
}
void Data::SetLastSibling(int v) {
    PlayerPrefs::SetInt("LastSibling", v);
}
int Data::ActiveSiluete() {
    return GetInt("ActiveSiluete", 6);
}
void Data::SetActiveSiluete(int v) {
    PlayerPrefs::SetInt("ActiveSiluete", v);
}
// -1 means none, since 0 is a possible wheel counter; callers test for >= 0.
int Data::BossWheelPending() {
    return GetInt("BossWheelPending", -1);
}
// GameManager::GameEnded calls this before the counter setters, whose first save then carries the
// mark too. A caller with no such write to follow must call PlayerPrefs::Save itself.
void Data::SetBossWheelPending(int wheelIndex) {
    PlayerPrefs::SetInt("BossWheelPending", wheelIndex);
}
