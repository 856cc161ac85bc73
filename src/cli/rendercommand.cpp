/*
 * Renders one report template to a single PDF or PNG file from command-line arguments. All
 * arguments are checked before anything is opened: the one bare argument is the template, each
 * option takes the next argument as its value, and the --set, --picture, --show and --hide steps
 * are queued in command-line order. Only then is the template loaded, the queued steps are applied
 * in that order, and the report goes to exactly one exporter.
 */
#include "commands.h"

#include "error.h"
#include "imageexporter.h"
#include "pdfexporter.h"
#include "report.h"
#include "reportfonts.h"

#include <QFileInfo>

namespace vexa::cli {

namespace {

// Splits "NAME=VALUE"; the value may itself hold "=".
std::pair<QString, QString> assignment(const QString &option, const QString &argument)
{
    // A result of 0 or below rejects both a missing "=" (-1) and an empty name ("=x" gives 0).
    // Splitting at the first "=" turns "a=b=c" into name "a" and value "b=c".
    const qsizetype eq = argument.indexOf(u'=');
    if (eq <= 0)
        throw Error(QStringLiteral("render: %1 expects NAME=VALUE, got \"%2\"").arg(option, argument));
    return {argument.left(eq), argument.mid(eq + 1)};
}

} // namespace

int renderCommand(const QStringList &args, QTextStream &)
{
    ReportFonts::installSubstitutions();
    QString templatePath, pdfOut, pngOut;
    double dpi = 150;
    QList<std::pair<QString, QString>> steps;  // option, argument, applied in order
    // Every option takes the next argument as its value, whatever it looks like, so "--pdf --png"
    // uses "--png" as the PDF path.
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args[i];
        if (!arg.startsWith(QLatin1String("--"))) {
            if (!templatePath.isEmpty())
                throw Error(QStringLiteral("render: more than one template given"));
            templatePath = arg;
            continue;
        }
        if (i + 1 >= args.size())
            throw Error(QStringLiteral("render: %1 needs a value").arg(arg));
        const QString value = args[++i];
        if (arg == QLatin1String("--pdf")) {
            pdfOut = value;
        } else if (arg == QLatin1String("--png")) {
            pngOut = value;
        } else if (arg == QLatin1String("--dpi")) {
            bool ok = false;
            dpi = value.toDouble(&ok);
            if (!ok)
                throw Error(QStringLiteral("render: --dpi expects a number, got \"%1\"").arg(value));
        } else if (arg == QLatin1String("--set") || arg == QLatin1String("--picture")
                   || arg == QLatin1String("--show") || arg == QLatin1String("--hide")) {
            // The queue keeps command-line order because later steps overwrite earlier ones:
            // "--hide X --show X" leaves X visible.
            steps.append({arg, value});
        } else {
            throw Error(QStringLiteral("render: unknown option %1").arg(arg));
        }
    }
    if (templatePath.isEmpty())
        throw Error(QStringLiteral("render: no template given"));
    // Equal emptiness means both outputs were given or neither was.
    if (pdfOut.isEmpty() == pngOut.isEmpty())
        throw Error(QStringLiteral("render: give exactly one of --pdf OUT and --png OUT"));
    if (!QFileInfo(templatePath).isFile())
        throw Error(QStringLiteral("找不到报表模板 %1。").arg(templatePath));

    Report report;
    report.load(templatePath);
    // An assignment error thrown here comes after loading but before export, so no output file is
    // written.
    for (const auto &[option, argument] : steps) {
        if (option == QLatin1String("--show") || option == QLatin1String("--hide")) {
            report.setVisible(argument, option == QLatin1String("--show"));
            continue;
        }
        // Only --set and --picture reach this point, so --show and --hide take a bare name with no
        // "=".
        const auto [name, value] = assignment(option, argument);
        if (option == QLatin1String("--set"))
            report.setText(name, value);
        else
            report.loadPicture(name, value);
    }
    if (!pdfOut.isEmpty())
        PdfExporter::write({report}, pdfOut);
    else
        ImageExporter::write({report}, pngOut, dpi);
    return 0;
}

} // namespace vexa::cli
