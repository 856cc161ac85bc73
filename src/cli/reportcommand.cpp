/*
 * Runs the "all" or "unpaid" collection report against the database and writes it as a PDF or a
 * CSV. The first argument picks the kind, and the remaining arguments are option/value pairs that
 * fill a CollectionFilter and name one output path. The filtered rows are fetched once into shared
 * read-only CollectionRows. An empty result prints CollectionReport::kNoRecords on stderr and
 * returns 1 without writing a file.
 */
#include "commands.h"

#include "collectionreport.h"
#include "csvexporter.h"
#include "error.h"
#include "pdfexporter.h"
#include "reportfonts.h"
#include "reportpages.h"
#include "shareddatasets.h"

namespace vexa::cli {

namespace {

const char kUsage[] = "usage: vexa-cli report all|unpaid [--from DATE --to DATE] [--buyer NAME] (--pdf OUT | --csv OUT)";

// Declared noreturn because it always throws. The kind chain depends on this, since `kind` is left
// unassigned only on the path that calls it.
[[noreturn]] void badArguments(const QString &why)
{
    throw Error(QStringLiteral("report: %1\n%2").arg(why, QString::fromLatin1(kUsage)));
}

} // namespace

// The collection reports of the window, through the same code: the scratch
// table filled, then read back to be printed to PDF or listed as CSV.
int reportCommand(const QStringList &args, QTextStream &)
{
    if (args.isEmpty())
        badArguments(QStringLiteral("which report: all or unpaid"));
    CollectionReport::Kind kind;
    if (args.first() == QLatin1String("all"))
        kind = CollectionReport::Kind::All;
    else if (args.first() == QLatin1String("unpaid"))
        kind = CollectionReport::Kind::Unpaid;
    else
        badArguments(QStringLiteral("unknown report \"%1\"").arg(args.first()));

    CollectionFilter filter;
    QString pdfOut, csvOut;
    // The loop starts at 1 because args[0] is the report kind. Every option takes the following
    // argument as its value.
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString &option = args[i];
        if (i + 1 >= args.size())
            badArguments(QStringLiteral("%1 needs a value").arg(option));
        const QString value = args[++i];
        if (option == QLatin1String("--from"))
            filter.from = value;
        else if (option == QLatin1String("--to"))
            filter.to = value;
        else if (option == QLatin1String("--buyer"))
            filter.buyer = value;
        else if (option == QLatin1String("--pdf"))
            pdfOut = value;
        else if (option == QLatin1String("--csv"))
            csvOut = value;
        else
            badArguments(QStringLiteral("unknown option %1").arg(option));
    }
    if (pdfOut.isEmpty() == csvOut.isEmpty())
        badArguments(QStringLiteral("give exactly one of --pdf OUT and --csv OUT"));
    // A date range needs both ends. Giving only one is rejected, and giving neither leaves both
    // fields empty.
    if (filter.from.isEmpty() != filter.to.isEmpty())
        badArguments(QStringLiteral("give both --from and --to, or neither"));

    SharedDatasets data;
    data.openDatabase();
    const CollectionReport report(kind);
    // The rows are held through a shared pointer because pageSource receives the pointer itself,
    // while CSV export only reads them through a reference.
    const auto rows = std::make_shared<const CollectionRows>(report.run(data.cnn, filter));
    if (rows->rowCount() == 0) {
        QTextStream(stderr) << CollectionReport::kNoRecords << '\n';
        return 1;
    }
    if (!csvOut.isEmpty()) {
        CsvExporter::write(*rows, csvOut);
    } else {
        // Font substitutions are installed only on the PDF path, the only one here that lays out
        // pages.
        ReportFonts::installSubstitutions();
        PdfExporter::write(*report.pageSource(rows, filter), pdfOut);
    }
    return 0;
}

} // namespace vexa::cli
