#include "rewards/FortuneWheelUI.h"

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"

void FortuneWheelUI::GetResults() {
    engine::Log::Warning("the prize wheel is not part of this build; no prize granted");
}

void FortuneWheelUI::Off() {
    gameObject().SetActive(false);
}
