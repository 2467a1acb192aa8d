#pragma once
// Keeps the tint of every enabled button in step with the canvas groups above it. A group
// that stops (or starts) being interactable raises no event on the buttons below; rather than
// every button asking each frame, this asks once a frame whether any group or the hierarchy
// changed at all, and only then looks at the buttons.
#include <cstdint>
#include <vector>

#include "platform/core/EngineService.h"

namespace engine {

class Button;

class ButtonTints final : public EngineService {
  public:
    void Add(Button& button);
    void Remove(Button& button);
    void OnPhase(FramePhase phase, float dt) override;
    unsigned Phases() const override { return PhaseBit(FramePhase::AfterLateUpdate); }

  private:
    std::vector<Button*> buttons_;
    uint64_t version_ = 0, epoch_ = 0;  // what the buttons were last checked at
};

}  // namespace engine
