/*
 * Appends each haptic request to one process-wide list, created on first use; played() returns a
 * live reference to it, so ClearRecord() empties what callers see.
 */
#include "platform/device/Haptics.h"

namespace engine {
namespace {
std::vector<Haptics::Request>& Record() {
    static std::vector<Haptics::Request> record;
    return record;
}
}  // namespace

void Haptics::Play(HapticPattern pattern, bool fallbackToVibrate, bool gamepadRumble) {
    Record().push_back({pattern, fallbackToVibrate, gamepadRumble});
}

const std::vector<Haptics::Request>& Haptics::played() {
    return Record();
}
void Haptics::ClearRecord() {
    Record().clear();
}

}  // namespace engine
