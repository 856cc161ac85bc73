/*
 * Gives the default column total for row sources by reading each value in turn.
 */
#include "gridrowsource.h"

#include "numberformat.h"

namespace vexa {

long double GridRowSource::sum(int column) const
{
    long double total = 0;
    for (int row = 0, count = rowCount(); row < count; ++row) {
        // Nulls, non-numeric text and infinite or NaN values give nullopt and are skipped.
        if (const std::optional<double> number = NumberFormat::toNumber(value(row, column)))
            total += *number;
    }
    return total;
}

} // namespace vexa
