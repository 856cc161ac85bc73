/*
 * Implements the print command. parse turns the arguments into PrintOptions and rejects
 * conflicting choices. selectedRows picks the header rows of titleqry. printCommand then renders
 * each picked invoice through either an invoice template or a .prt sales-list template. The
 * collected pages go to exactly one destination: a named printer, a PDF file or PNG images. The
 * database file must already exist, and the header, detail and fpdzqry datasets are opened before
 * any row is chosen.
 */
#include "commands.h"

#include "error.h"
#include "gridreportfile.h"
#include "imageexporter.h"
#include "invoiceprintjob.h"
#include "pdfexporter.h"
#include "report.h"
#include "reportfonts.h"
#include "reportprinter.h"
#include "saleslist.h"
#include "shareddatasets.h"

#include <QDate>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>

namespace vexa::cli {

namespace {

const QString kUsage = QStringLiteral(
    "usage: vexa-cli print (--invoice CID | --number NO | --all | [--from DATE] [--to DATE])"
    " --template FILE (--pdf OUT | --png OUT [--dpi N] | --printer NAME)");

// Empty strings and unset dates mean the option was not given.
struct PrintOptions
{
    QString invoice, number, templateFile, pdfOut, pngOut, printer;
    std::optional<QDate> from, to;
    bool all = false;
    // The PNG resolution when --dpi is absent; PDF and printer output never read it.
    double dpi = 150;

    // Any of --all, --from or --to makes the run a batch over many invoices rather than a single
    // lookup.
    bool batch() const { return all || from || to; }
};

QDate dateOption(const QString &option, const QString &value)
{
    const QDate date = QDate::fromString(value, Qt::ISODate);
    if (!date.isValid())
        throw Error(QStringLiteral("print: %1 expects a date like 2024-03-15, got \"%2\"").arg(option, value));
    return date;
}

PrintOptions parse(const QStringList &args)
{
    PrintOptions o;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args[i];
        if (arg == QLatin1String("--all")) {
            o.all = true;
            continue;
        }
        // Every option except --all takes the next argument as its value, even when that looks
        // like an option: "--pdf --all" writes to a file named "--all".
        if (i + 1 >= args.size())
            throw Error(QStringLiteral("print: %1 needs a value\n%2").arg(arg, kUsage));
        const QString value = args[++i];
        if (arg == QLatin1String("--invoice"))
            o.invoice = value;
        else if (arg == QLatin1String("--number"))
            o.number = value;
        else if (arg == QLatin1String("--template"))
            o.templateFile = value;
        else if (arg == QLatin1String("--pdf"))
            o.pdfOut = value;
        else if (arg == QLatin1String("--png"))
            o.pngOut = value;
        else if (arg == QLatin1String("--printer"))
            o.printer = value;
        else if (arg == QLatin1String("--from"))
            o.from = dateOption(arg, value);
        else if (arg == QLatin1String("--to"))
            o.to = dateOption(arg, value);
        else if (arg == QLatin1String("--dpi")) {
            bool ok = false;
            o.dpi = value.toDouble(&ok);
            if (!ok)
                throw Error(QStringLiteral("print: --dpi expects a number, got \"%1\"").arg(value));
        } else
            throw Error(QStringLiteral("print: unknown option %1\n%2").arg(arg, kUsage));
    }
    // There must be exactly one way of choosing invoices: "--invoice 5 --all" counts two and
    // fails, and giving no selector counts zero and fails.
    const int selections = int(!o.invoice.isEmpty()) + int(!o.number.isEmpty()) + int(o.batch());
    if (selections != 1)
        throw Error(QStringLiteral("print: choose the invoices with one of --invoice, --number or --all/--from/--to\n%1").arg(kUsage));
    // --all already covers every date, so combining it with a range is refused rather than one
    // silently winning.
    if (o.all && (o.from || o.to))
        throw Error(QStringLiteral("print: --all prints every invoice; leave out --from and --to"));
    if (o.templateFile.isEmpty())
        throw Error(QStringLiteral("print: no --template given\n%1").arg(kUsage));
    // parse guarantees exactly one destination, which printCommand relies on when it chooses the
    // output at the end.
    if (int(!o.pdfOut.isEmpty()) + int(!o.pngOut.isEmpty()) + int(!o.printer.isEmpty()) != 1)
        throw Error(QStringLiteral("print: give exactly one of --pdf OUT, --png OUT and --printer NAME"));
    return o;
}

// The header rows to print, oldest first.
QList<int> selectedRows(Dataset &headers, const PrintOptions &o)
{
    // Every header row is loaded so that rowCount and locate cover all invoices.
    headers.fetchAll();
    QList<int> rows;
    if (!o.batch()) {
        // --invoice matches cid as a number and --number matches 发票号码 as text; a cid such as "12a"
        // fails toLongLong and is rejected.
        const QString field = o.invoice.isEmpty() ? QStringLiteral("发票号码") : QStringLiteral("cid");
        const QString key = o.invoice.isEmpty() ? o.number : o.invoice;
        bool isNumber = true;
        const QVariant value = o.invoice.isEmpty() ? QVariant(key) : QVariant(key.toLongLong(&isNumber));
        if (!isNumber)
            throw Error(QStringLiteral("print: --invoice expects an invoice's cid, got \"%1\"").arg(key));
        if (!headers.locate(field, value))
            throw Error(QStringLiteral("找不到发票（%1 = %2）。").arg(field, key));
        // locate has moved the dataset to the match, so the current row is the single answer.
        return {headers.currentRow()};
    }
    // Rows are walked from last to first, so rows 0, 1 and 2 come out as 2, 1 and 0, which gives
    // the oldest-first order promised above.
    for (int row = headers.rowCount() - 1; row >= 0; --row) {
        const QDate date = headers.value(row, headers.fieldIndex(QStringLiteral("开票日期"))).toDate();
        // Both bounds are inclusive, so --from 2024-03-01 keeps an invoice dated 2024-03-01. A row
        // with an invalid date fails any bound, and with --all and no bounds every row passes.
        if ((o.from && !(date.isValid() && date >= *o.from)) || (o.to && !(date.isValid() && date <= *o.to)))
            continue;
        rows.append(row);
    }
    if (rows.isEmpty())
        throw Error(QStringLiteral("没有要打印的发票。"));
    return rows;
}

// Prints on the named system printer as the print dialog does, so the page
// gets that printer's offset from the template.
void printOn(const QString &printerName, const QList<Report> &pages)
{
    // The printer name is checked before the empty case, so an unknown printer fails even when
    // there is nothing to print.
    if (QPrinterInfo::printerInfo(printerName).isNull())
        throw Error(QStringLiteral("找不到打印机“%1”。").arg(printerName));
    if (pages.isEmpty())
        return;
    QPrinter printer(QPrinter::HighResolution);
    // The first page's setup applies to the whole job.
    ReportPrinter::setUp(printer, pages.first().pageSetup());
    printer.setPrinterName(printerName);
    printer.setDocName(QStringLiteral("VEXA"));
    ReportPrinter::print(pages, printer);
}

} // namespace

// The invoice print commands without a window: the same assembly into the
// same templates, written as PDF (one page per invoice) or PNG or printed on a
// named printer; with a sales
// list template, every line of each invoice on its sales list.
int printCommand(const QStringList &args, QTextStream &out)
{
    const PrintOptions options = parse(args);
    // Substitutions are installed before any template is loaded or assembled.
    ReportFonts::installSubstitutions();
    // Printing reads the program's data; it never creates a database.
    if (!QFileInfo(SharedDatasets::databaseFile()).isFile())
        throw Error(QStringLiteral("找不到数据库文件 %1。").arg(SharedDatasets::databaseFile()));
    SharedDatasets data;
    data.openDatabase();
    data.titleqry.open();
    data.detailqry.open();
    data.fpdzqry.open();
    // A grid report template (.prt) prints the invoices' sales lists.
    const QString templatePath = InvoicePrintJob::templatePath(options.templateFile);
    // The extension test ignores case, so "LIST.PRT" also selects a sales list.
    const bool salesList = templatePath.endsWith(QLatin1String(".prt"), Qt::CaseInsensitive);
    // Only a sales-list template is checked here; a missing invoice template is left to
    // loadTemplate.
    if (salesList && !QFileInfo(templatePath).isFile())
        throw MissingTemplateError(templatePath);
    // Only the template kind in use is read; the other stays default-constructed.
    const GridReport list = salesList ? GridReportFile::read(templatePath) : GridReport();
    const Report loaded = salesList ? Report() : InvoicePrintJob::loadTemplate(templatePath);

    InvoicePrintJob job(data);
    QList<Report> pages;
    for (int row : selectedRows(data.titleqry, options)) {
        // Moving titleqry's current row is how assemble and SalesList::pages know which invoice to
        // render, since neither is given a row.
        data.titleqry.setCurrentRow(row);
        if (salesList) {
            // A sales list may take several pages, and all of them are appended.
            pages.append(SalesList::pages(list, data));
            continue;
        }
        pages.append(job.assemble(loaded));
        // An overflow warning goes to stdout, prefixed with the invoice number, and does not stop
        // the run.
        if (const auto warning = job.overflowWarning())
            out << data.titleqry.value(QStringLiteral("发票号码")).toString() << ": " << *warning << '\n';
    }
    // parse allowed only one destination, so the final branch is the PNG case.
    if (!options.printer.isEmpty())
        printOn(options.printer, pages);
    else if (!options.pdfOut.isEmpty())
        PdfExporter::write(pages, options.pdfOut);
    else
        ImageExporter::write(pages, options.pngOut, options.dpi);
    return 0;
}

} // namespace vexa::cli
