#pragma once

#include <QString>

namespace vexa {

// Converts a price or amount between its tax-inclusive and tax-exclusive forms
// at the fixed factor 1.17, kept to 9 decimals.
class PriceCalculator
{
public:
    enum class Direction { InclusiveToExclusive, ExclusiveToInclusive };

    static long double convert(Direction direction, long double value);
    // Reads typed text (vexa::Error when it is not a number) and writes the
    // result in the general number form.
    static QString convertText(Direction direction, const QString &text);
};

} // namespace vexa
