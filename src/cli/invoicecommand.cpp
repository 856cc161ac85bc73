#include "commands.h"

#include "error.h"
#include "invoicecommands.h"
#include "shareddatasets.h"

#include <QHash>

namespace vexa::cli {

namespace {

const QString kUsage = QStringLiteral("usage: vexa-cli invoice new [DATE] | copy CID [DATE] | delete CID");

QDate dateArgument(const QStringList &args, int at)
{
    if (args.size() <= at)
        return QDate::currentDate();
    const QDate date = QDate::fromString(args[at], Qt::ISODate);
    if (!date.isValid())
        throw Error(QStringLiteral("日期“%1”无效，应写作 yyyy-MM-dd。").arg(args[at]));
    return date;
}

// The program folder's datasets, open as the main window opens them.
void openData(SharedDatasets &data)
{
    data.openDatabase();
    data.titleqry.open();
    data.detailqry.open();
}

void showInvoice(InvoiceCommands &commands, const QString &cid)
{
    bool ok = false;
    const qlonglong key = cid.toLongLong(&ok);
    if (!ok || !commands.showInvoice(key))
        throw Error(QStringLiteral("没有 cid 为“%1”的发票。").arg(cid));
}

} // namespace

// invoice new|copy|delete: the toolbar's whole-invoice commands through the
// same code as the window. Prints the cid of the invoice current afterwards.
int invoiceCommand(const QStringList &args, QTextStream &out)
{
    const QString verb = args.value(0);
    // The most arguments each verb takes, the verb included.
    static const QHash<QString, int> maxArgs{
        {QStringLiteral("new"), 2}, {QStringLiteral("copy"), 3}, {QStringLiteral("delete"), 2}};
    if (!maxArgs.contains(verb) || args.size() > maxArgs.value(verb)
        || (verb != QLatin1String("new") && args.size() < 2))
        throw Error(kUsage);
    SharedDatasets data;
    openData(data);
    InvoiceCommands commands(data);
    if (verb == QLatin1String("new")) {
        out << commands.addInvoice(dateArgument(args, 1)) << '\n';
        return 0;
    }
    showInvoice(commands, args[1]);
    if (verb == QLatin1String("copy")) {
        out << commands.copyInvoice(dateArgument(args, 2)) << '\n';
        return 0;
    }
    commands.deleteInvoice();
    const QVariant current = data.titleqry.value(QStringLiteral("cid"));
    out << (current.isNull() ? QStringLiteral("none") : current.toString()) << '\n';
    return 0;
}

} // namespace vexa::cli
