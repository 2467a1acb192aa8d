#pragma once
// Turns a game event into a haptic pattern, unless the player switched haptics off.

namespace TavoGames {

enum class TavoGameEvents : int { Size = 0, Win = 1, Fail = 2 };

class Vibration {
  public:
    static void Vibrate(TavoGameEvents gameEvent, bool typeA);
};

}  // namespace TavoGames
