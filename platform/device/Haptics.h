#pragma once
// The device's haptics. On desktop and headless runs nothing vibrates: every request is recorded
// so tests and the bot can see what a phone would have played.
#include <vector>

namespace engine {

enum class HapticPattern { Success, Failure, MediumImpact, SoftImpact, RigidImpact };

class Haptics {
  public:
    // Plays one pattern. `fallbackToVibrate` and `gamepadRumble` mirror the phone SDK's options;
    // the game asks for neither.
    static void Play(HapticPattern pattern, bool fallbackToVibrate = false,
                     bool gamepadRumble = false);

    struct Request {
        HapticPattern pattern;
        bool fallbackToVibrate;
        bool gamepadRumble;
    };
    static const std::vector<Request>& played();
    static void ClearRecord();
};

}  // namespace engine
