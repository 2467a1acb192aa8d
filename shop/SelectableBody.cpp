/*
 * Keeps a special entry's state in PlayerPrefs under keys built from its item type, so entries of
 * the same type share one unlocked flag and one neighbour.
 */
#include "shop/SelectableBody.h"

#include "platform/prefs/PlayerPrefs.h"

using engine::PlayerPrefs;

bool SelectableBody::SpecialItemUnlocked() const {
    return PlayerPrefs::GetInt(std::string(EnumName(itemType)) + "_Unlocked", 0) == 1;
}

std::string SelectableBody::Next_Item() const {
    return PlayerPrefs::GetString(std::string(EnumName(itemType)) + "_sibling_", "");
}

void SelectableBody::SetNext_Item(const std::string& name) const {
    PlayerPrefs::SetString(std::string(EnumName(itemType)) + "_sibling_", name);
    PlayerPrefs::Save();
}
