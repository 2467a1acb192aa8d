/*
 * Picks one haptic pattern for a game event and plays it, after checking the player's haptics
 * setting.
 */
#include "core/Vibration.h"

#include "core/Data.h"
#include "platform/device/Haptics.h"

namespace TavoGames {

void Vibration::Vibrate(TavoGameEvents gameEvent, bool typeA) {
    if (!Data::Haptic()) return;
    engine::HapticPattern pattern;
    switch (gameEvent) {
        case TavoGameEvents::Size:
            // typeA matters only for Size; the other events ignore it.
            pattern =
                typeA ? engine::HapticPattern::MediumImpact : engine::HapticPattern::SoftImpact;
            break;
        case TavoGameEvents::Win:
            pattern = engine::HapticPattern::Success;
            break;
        case TavoGameEvents::Fail:
            pattern = engine::HapticPattern::Failure;
            break;
        // Every named event has its own case, so this covers only other integer values cast to the
        // enum.
        default:
            pattern = engine::HapticPattern::RigidImpact;
            break;
    }
    engine::Haptics::Play(pattern, false, false);
}

}  // namespace TavoGames
