/*
 * Formats the stored level number and writes it to the label at Start, if there is one.
 */
#include "core/LevelShower.h"

#include <cstdio>

#include "core/Data.h"
#include "platform/core/GameObject.h"
#include "platform/ui/TextLabel.h"

std::string LevelShower::GetShowLevel() {
    const int level = Data::LevelShow();
    // Two digits at least: 1 -> "01"; longer numbers print whole.
    char text[16];
    // Only 0 to 9 get the extra zero; a negative number prints plainly, as "-3".
    std::snprintf(text, sizeof text, level >= 0 && level <= 9 ? "0%d" : "%d", level);
    return text;
}

void LevelShower::Start() {
    if (auto* label = GetComponent<engine::TextLabel>()) label->SetText("Level " + GetShowLevel());
}
