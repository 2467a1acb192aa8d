#pragma once
// The game's analytics reporters, one per reportable moment. Fight start, win and loss report;
// the others are hooks that report nothing. Every report carries the build's A/B version tag.
#include <string>
#include <string_view>

#include "platform/core/Behaviour.h"

class SDKLoader : public engine::Behaviour {
    COMPONENT(SDKLoader)
  public:
    std::string aBVersion = "A";
    static inline std::string currentVersionTag = "A";
    // The same text: no character is removed.
    static inline std::string currentVersionTagWithoutDot = "A";

    static void Win();
    static void Lose();
    static void CharkReward(int index);
    static void CraftReward(int specialItem);
    static void CraftTime(float seconds);
    static void SendPartInfo(std::string_view partName, std::string_view partType);
    // Level start, once the fight has begun.
    static void StartEvent();
    static void SendBodyInfo(std::string_view bodyName);

    void Awake() override;
    void VisitFields(engine::FieldVisitor& v) override { FIELD(v, aBVersion); }
};
