#include "commands.h"

#include "error.h"
#include "invoicesearch.h"
#include "shareddatasets.h"

namespace vexa::cli {

// search TEXT [--count]: the headers the browser's search box lists for TEXT,
// newest first, one per line (cid, invoice number, buyer), or their number.
int searchCommand(const QStringList &args, QTextStream &out)
{
    QStringList rest = args;
    const bool countOnly = rest.removeAll(QStringLiteral("--count")) > 0;
    if (rest.size() != 1 || rest.first().startsWith(QStringLiteral("--")))
        throw Error(QStringLiteral("usage: vexa-cli search TEXT [--count]"));
    SharedDatasets data;
    data.openDatabase();
    searchInvoices(data, rest.first());
    Dataset &headers = data.titleqry;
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
