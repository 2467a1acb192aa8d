#include "shop/StoreObject.h"

#include "platform/prefs/PlayerPrefs.h"

int StoreObject::SpecialItemIndex() const {
    return partData ? static_cast<int>(partData->ItemType) : static_cast<int>(SpecialItems::Empty);
}

void StoreObject::RewardedOpenSuccess() {
    if (!partData) return;
    engine::PlayerPrefs::SetInt(std::string(EnumName(partData->ItemType)) + "_Unlocked", 1);
    engine::PlayerPrefs::Save();
}
