/*
 * Prints one amount, read with parseNumber, written in capitals; any other argument count is a
 * usage error.
 */
#include "commands.h"

#include "amountincapitals.h"
#include "error.h"
#include "numbertext.h"

namespace vexa::cli {

int capitalsCommand(const QStringList &args, QTextStream &out)
{
    if (args.size() != 1)
        throw Error(QStringLiteral("usage: vexa-cli capitals AMOUNT"));
    out << amountInCapitals(parseNumber(args.first())) << '\n';
    return 0;
}

} // namespace vexa::cli
