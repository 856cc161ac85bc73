#pragma once

#include "money.h"

#include <QString>

namespace vexa {

// A yuan amount spelled in Chinese capital numerals, as the "价税合计(大写)"
// line shows it: 1234.56 -> 壹仟贰佰叁拾肆圆伍角陆分, 0 -> 零圆整. The amount is
// first rounded to the fen (ties to even); a negative amount is "负" followed
// by the spelling of its absolute value. Amounts that are not finite or reach
// 10^16 yuan throw vexa::Error, since their digits cannot all be spelled.
QString amountInCapitals(long double yuan);
QString amountInCapitals(Money amount);

} // namespace vexa
