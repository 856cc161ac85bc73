#include "commands.h"

#include "error.h"
#include "invoicesearch.h"
#include "shareddatasets.h"

namespace vexa::cli {

// search TEXT [--count] [--sort COLUMN [--desc]]: the headers the browser's
// search box lists for TEXT, newest first or sorted by a column as a title
// click sorts them, one per line (cid, invoice number, buyer), or their number.
int searchCommand(const QStringList &args, QTextStream &out)
{
    const QString usage = QStringLiteral("usage: vexa-cli search TEXT [--count] [--sort COLUMN [--desc]]");
    QStringList rest = args;
    const bool countOnly = rest.removeAll(QStringLiteral("--count")) > 0;
    const bool descending = rest.removeAll(QStringLiteral("--desc")) > 0;
    QString sortColumn;
    const qsizetype sortAt = rest.indexOf(QStringLiteral("--sort"));
    if (sortAt >= 0) {
        if (sortAt + 1 >= rest.size())
            throw Error(usage);
        sortColumn = rest.takeAt(sortAt + 1);
        rest.removeAt(sortAt);
    }
    if (rest.size() != 1 || rest.first().startsWith(QStringLiteral("--")) || (descending && sortColumn.isEmpty()))
        throw Error(usage);
    SharedDatasets data;
    data.openDatabase();
    searchInvoices(data, rest.first());
    Dataset &headers = data.titleqry;
    if (!sortColumn.isEmpty())
        headers.sort(sortColumn, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    if (countOnly) {
        headers.fetchAll();
        out << headers.rowCount() << '\n';
        return 0;
    }
    const int cid = headers.fieldIndex(QStringLiteral("cid"));
    const int number = headers.fieldIndex(QStringLiteral("发票号码"));
    const int buyer = headers.fieldIndex(QStringLiteral("购货单位名称"));
    for (int row = 0; row < headers.rowCount() || headers.canFetchMore(); ++row) {
        if (row >= headers.rowCount()) {
            headers.fetchMore();
            if (row >= headers.rowCount())
                break;
        }
        out << headers.value(row, cid).toString() << '\t' << headers.value(row, number).toString() << '\t'
            << headers.value(row, buyer).toString() << '\n';
    }
    return 0;
}

} // namespace vexa::cli
