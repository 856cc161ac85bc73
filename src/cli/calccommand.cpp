/*
 * Converts a price between tax-inclusive and tax-exclusive. "incl" selects InclusiveToExclusive
 * and "excl" selects the reverse. The value text is passed unparsed to
 * PriceCalculator::convertText.
 */
#include "commands.h"

#include "error.h"
#include "pricecalculator.h"

namespace vexa::cli {

int calcCommand(const QStringList &args, QTextStream &out)
{
    using Direction = PriceCalculator::Direction;
    const QString direction = args.value(0);
    // There must be exactly two arguments, and a direction other than those two words is a usage
    // error.
    if (args.size() != 2 || (direction != QLatin1String("incl") && direction != QLatin1String("excl")))
        throw Error(QStringLiteral("usage: vexa-cli calc incl|excl VALUE"));
    out << PriceCalculator::convertText(direction == QLatin1String("incl")
                                            ? Direction::InclusiveToExclusive
                                            : Direction::ExclusiveToInclusive,
                                        args.at(1))
        << '\n';
    return 0;
}

} // namespace vexa::cli
