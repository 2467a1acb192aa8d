#include "rewards/IncomePlusser.h"

#include "core/Data.h"
#include "platform/core/GameObject.h"

void IncomePlusser::Start() {
    const float left = Data::IncomeUpperLeftCount();
    if (left <= 0) {
        gameObject().SetActive(false);
        return;
    }
    // A badge granted without its taken count would divide by zero; show it full instead.
    const float taken = Data::IncomeUpperTakenCount();
    if (fillImage) fillImage->SetFillAmount(taken > 0 ? left / taken : 1);
    if (tmp) tmp->SetText("+{0:F0}", Data::IncomeUpperAmount());
}
