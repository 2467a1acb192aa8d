#pragma once
// The crafting screen's rewarded top-up: shown once the budget runs low (never on level 1), it
// grants 150 for a watched rewarded video.
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/ui/CanvasGroup.h"

class GainDNAWithRewarded : public engine::Behaviour {
    COMPONENT(GainDNAWithRewarded)
  public:
    static constexpr float RewardAmount = 150;

    bool canUseMoreThanOne = false;
    float targetOpenGold = 70;

    void CheckForEnable(float target);
    void Action();
    void Enable();
    void Disable();
    bool shown() const { return _enabled; }
    bool rewardGained() const { return _rewardGain; }

    void Awake() override;
    void Start() override;
    bool HandleMessage(std::string_view message) override;
    void VisitFields(engine::FieldVisitor& v) override {
        FIELD(v, canUseMoreThanOne);
        FIELD(v, targetOpenGold);
    }

  private:
    void Gain();

    bool _rewardGain = false;
    engine::Ref<engine::CanvasGroup> _canvasGroup;
    bool _enabled = false;
};
