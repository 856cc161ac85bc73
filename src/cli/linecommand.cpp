/*
 * Builds one invoice line from FIELD=VALUE arguments, typing each value into its field in argument
 * order, and prints the resulting line values.
 */
#include "commands.h"

#include "error.h"
#include "linevalues.h"

namespace vexa::cli {

int lineCommand(const QStringList &args, QTextStream &out)
{
    LineValues line;
    for (const QString &arg : args) {
        const qsizetype equals = arg.indexOf(QLatin1Char('='));
        const std::optional<LineField> field =
            equals < 0 ? std::nullopt : lineFieldByName(QStringView(arg).left(equals));
        if (!field)
            throw Error(QStringLiteral("line: expected FIELD=VALUE with FIELD one of "
                                       "数量 单价 金额 税率 税额 其它4, not \"%1\"")
                            .arg(arg));
        typeIntoLineField(line, *field, arg.mid(equals + 1));
    }
    out << lineValuesText(line) << '\n';
    return 0;
}

} // namespace vexa::cli
