/*
 * Spends one use of the given bonus by lowering its counter in Data, leaving a counter that is
 * already zero or less unchanged.
 */
#include "rewards/Bonus.h"

#include "core/Data.h"

void Bonus::BonusUsed(BonusType type) {
    switch (type) {
        case BonusType::Discount:
            if (Data::ItemDiscountCount() > 0)
                Data::SetItemDiscountCount(Data::ItemDiscountCount() - 1);
            break;
        case BonusType::TotalGold:
            if (Data::IncomeUpperLeftCount() > 0)
                Data::SetIncomeUpperLeftCount(Data::IncomeUpperLeftCount() - 1);
            break;
    }
}
