#pragma once
// The prize wheel's panel: spin (free), then claim the prize with a rewarded video or decline.
// Each spin advances the wheel counter, so each wheel is offered once.
#include <functional>

#include "platform/core/Behaviour.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "rewards/PickerWheel.h"

class FortuneWheelUI : public engine::Behaviour {
    COMPONENT(FortuneWheelUI)
  public:
    bool spinned = false;
    engine::Ref<PickerWheel> _pickerWheel;
    engine::Ref<engine::Button> spinButton;
    engine::Ref<engine::Button> claimButton;
    engine::Ref<engine::Button> cantClaimButton;
    engine::Ref<engine::Button> noThanksButton;
    engine::Ref<engine::Image> grayBlock;
    std::function<void(bool)> _action;
    WheelPiece results;
    // The counter value written by the last spin.
    int spunCounter = 0;

    void Spin();
    void RewadedButton();
    void ClaimButtonClicked();
    void NoThanksButtonClicked();
    // Grants the piece the wheel stopped on and closes the panel.
    void GetResults();
    void GetResults(const WheelPiece& piece);
    void Off();
    void EnableDisableButtons(bool open);
    void SpinEndWaiter(std::function<void(bool)> action) { _action = std::move(action); }
    void Initialize() { Create(); }
    void RewardTaken() {
        if (_pickerWheel) _pickerWheel->RewardTaken();
    }

    void Start() override;
    bool HandleMessage(std::string_view message) override;
    void VisitFields(engine::FieldVisitor& v) override {
        FIELD(v, _pickerWheel);
        FIELD(v, spinButton);
        FIELD(v, claimButton);
        FIELD(v, cantClaimButton);
        FIELD(v, noThanksButton);
        FIELD(v, grayBlock);
    }

  private:
    void Create();
    void Stopped(WheelPiece& piece);
    void FadeOut(std::function<void()> then);
    void Pop(engine::Button& button, bool pulse);
};
