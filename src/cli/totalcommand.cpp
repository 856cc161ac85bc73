/*
 * Adds up AMOUNT,TAX argument pairs into two Money totals and prints the resulting grand total on
 * one line, in figures and then in capitals.
 */
#include "commands.h"

#include "error.h"
#include "grandtotal.h"
#include "numbertext.h"

namespace vexa::cli {

namespace {

// A line's stored 金额 or 税额; an empty one counts as nothing.
Money storedMoney(const QString &text)
{
    // A blank part counts as zero instead of being parsed. For example, "100," splits into "100"
    // and "", so it adds 100 to the amount and nothing to the tax.
    return text.trimmed().isEmpty() ? Money() : Money::fromYuan(parseNumber(text));
}

} // namespace

int totalCommand(const QStringList &args, QTextStream &out)
{
    Money amountSum;
    Money taxSum;
    for (const QString &arg : args) {
        const QStringList parts = arg.split(QLatin1Char(','));
        if (parts.size() != 2)
            throw Error(QStringLiteral("total: expected AMOUNT,TAX, not \"%1\"").arg(arg));
        amountSum += storedMoney(parts.at(0));
        taxSum += storedMoney(parts.at(1));
    }
    const GrandTotal total = GrandTotal::of(amountSum, taxSum);
    out << total.figures << ' ' << total.capitals << '\n';
    return 0;
}

} // namespace vexa::cli
