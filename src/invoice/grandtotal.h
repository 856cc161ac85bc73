#pragma once

#include "money.h"

#include <QString>

namespace vexa {

// The invoice's grand total (价税合计) as the total band shows it, from the
// sums of 金额 and 税额 over its lines.
struct GrandTotal
{
    Money total;      // amount plus tax, rounded to the fen (ties to even)
    QString capitals; // 大写金额: the total in Chinese capitals
    QString figures;  // 小写金额: the total in the "0.00" form

    static GrandTotal of(Money amountSum, Money taxSum);
};

} // namespace vexa
