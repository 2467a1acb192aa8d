#pragma once
// The game's analytics reporters. Only Win and Lose send anything; the others are hooks the
// publisher layer may use. Until the publisher layer is wired in, they report to nobody.
#include <string_view>

class SDKLoader {
  public:
    static void Win();
    static void Lose();
    static void CharkReward(int index);
    static void CraftReward(int specialItem);
    static void CraftTime(float seconds);
    static void SendPartInfo(std::string_view partName, std::string_view partType);
    // Level start, once the fight has begun.
    static void StartEvent();
    static void SendBodyInfo(std::string_view bodyName);
};
