/*
 * Converts a price between its tax-inclusive and tax-exclusive forms by dividing or multiplying by
 * 1.17 and rounding to 9 decimals. The text variant parses the text, converts it and prints the
 * result in the general number form.
 */
#include "pricecalculator.h"

#include "numbertext.h"
#include "pricearithmetic.h"

namespace vexa {

long double PriceCalculator::convert(Direction direction, long double value)
{
    constexpr long double kScale = 1'000'000'000; // 9 decimals
    if (direction == Direction::InclusiveToExclusive)
        return roundedToScale(value / kTaxInclusiveFactor, kScale);
    return roundedToScale(value * kTaxInclusiveFactor, kScale);
}

QString PriceCalculator::convertText(Direction direction, const QString &text)
{
    return generalText(convert(direction, parseNumber(text)));
}

} // namespace vexa
