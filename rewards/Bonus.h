#pragma once
// Limited-use bonuses (a shop discount and an income increase); each fight start uses one of
// each while any is left.
#include "platform/core/Behaviour.h"

enum class BonusType : int { Discount = 0, TotalGold = 1 };

class Bonus : public engine::Behaviour {
    COMPONENT(Bonus)
  public:
    static inline engine::Ref<Bonus> Instance;

    void BonusUsed(BonusType type);

    void Awake() override { Instance = this; }
};
