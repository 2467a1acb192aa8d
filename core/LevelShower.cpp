#include "core/LevelShower.h"

#include "core/Data.h"
#include "platform/core/GameObject.h"
#include "platform/ui/TextLabel.h"

std::string LevelShower::GetShowLevel() {
    const int level = Data::LevelShow();
    return (level <= 9 ? "0" : "") + std::to_string(level);
}

void LevelShower::Start() {
    if (auto* label = GetComponent<engine::TextLabel>()) label->SetText("Level " + GetShowLevel());
}
