/*
 * Prints a check code: a new one when no argument is given, or the code for draw R when one is.
 */
#include "commands.h"

#include "checkcode.h"
#include "error.h"

#include <QRegularExpression>

namespace vexa::cli {

int checkcodeCommand(const QStringList &args, QTextStream &out)
{
    if (args.size() > 1)
        throw Error(QStringLiteral("usage: vexa-cli checkcode [R]"));
    if (args.isEmpty()) {
        out << newCheckCode() << '\n';
        return 0;
    }
    // Only one to four digits match, so toInt cannot fail and the value stays within 0 to 9999;
    // "-1" and "10000" are rejected.
    static const QRegularExpression draw(QStringLiteral("^[0-9]{1,4}$"));
    if (!draw.match(args.first()).hasMatch())
        throw Error(QStringLiteral("checkcode: R must be a whole number from 0 to 9999, not \"%1\"")
                        .arg(args.first()));
    out << checkCodeForDraw(args.first().toInt()) << '\n';
    return 0;
}

} // namespace vexa::cli
