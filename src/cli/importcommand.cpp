#include "commands.h"

#include "error.h"
#include "importfailure.h"
#include "importsheet.h"
#include "lineimport.h"
#include "shareddatasets.h"

namespace vexa::cli {

// import buyers|sellers|goods|lines FILE [--invoice CID]: the windows' sheet
// import on the program folder's database. Lines go to the invoice CID, or to
// the newest invoice, the one the window shows first.
int importCommand(const QStringList &args, QTextStream &out)
{
    const QString usage = QStringLiteral("usage: vexa-cli import buyers|sellers|goods|lines FILE [--invoice CID]");
    QStringList rest = args;
    std::optional<qint64> invoice;
    if (const qsizetype at = rest.indexOf(QStringLiteral("--invoice")); at >= 0) {
        bool ok = false;
        invoice = at + 1 < rest.size() ? rest.at(at + 1).toLongLong(&ok) : 0;
        if (!ok)
            throw Error(usage);
        rest.remove(at, 2);
    }
    const ImportProfile *profile = rest.size() == 2 ? ImportProfile::byName(rest.first()) : nullptr;
    if (!profile || (invoice && profile != &ImportProfile::lines()))
        throw Error(usage);

    SharedDatasets data;
    data.openDatabase();
    const QString file = rest.at(1);
    ImportResult result;
    try {
        if (profile == &ImportProfile::lines())
            result = LineImport::run(data.cnn, file, invoice ? invoice : LineImport::newestInvoice(data.cnn));
        else
            result = ImportSheet(data.cnn, *profile).run(file);
    } catch (const ImportFailure &failure) {
        // The window's four lines, one to a line on a terminal.
        throw Error(QString(failure.message()).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    }
    out << "added " << result.added << ", skipped " << result.skipped << '\n';
    return 0;
}

} // namespace vexa::cli
