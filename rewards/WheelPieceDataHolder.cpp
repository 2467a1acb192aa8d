/*
 * Marks a wheel prize as unlocked through an integer preference keyed by its enum name.
 */
#include "rewards/WheelPieceDataHolder.h"

#include <string>

#include "platform/log/Log.h"
#include "platform/prefs/PlayerPrefs.h"

void WheelPieceDataHolder::AssignReward() {
    const std::string item(EnumName(ItemType));
    engine::Log::Info("*-*-*-*-*-*-*" + item);
    engine::PlayerPrefs::SetInt(item + "_Unlocked", 1);
}
