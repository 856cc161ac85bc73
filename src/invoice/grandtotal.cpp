/*
 * Rounds the summed amount and tax once, then spells that rounded total in capitals and in
 * figures.
 */
#include "grandtotal.h"

#include "amountincapitals.h"
#include "numbertext.h"

namespace vexa {

GrandTotal GrandTotal::of(Money amountSum, Money taxSum)
{
    const Money total = (amountSum + taxSum).roundedToFen();
    return {total, amountInCapitals(total), fixed2Text(total.yuan())};
}

} // namespace vexa
