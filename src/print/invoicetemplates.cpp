/*
 * Builds the four shipped invoice templates from the reference layout and writes them to disk.
 * Each Kind combines two choices, stationery or A4 and 84 or 108 positions, which isStationery and
 * is84 test. build applies the page setup and background for the first choice and the cipher font
 * size for the second, and restore maps a path back to its Kind by file name.
 */
#include "invoicetemplates.h"

#include "error.h"
#include "referenceinvoicelayout.h"

#include <QDir>
#include <QFileInfo>

namespace vexa {

namespace {

bool isStationery(InvoiceTemplates::Kind kind)
{
    return kind == InvoiceTemplates::Kind::Stationery108 || kind == InvoiceTemplates::Kind::Stationery84;
}

bool is84(InvoiceTemplates::Kind kind)
{
    return kind == InvoiceTemplates::Kind::Stationery84 || kind == InvoiceTemplates::Kind::A4_84;
}

} // namespace

const QList<InvoiceTemplates::Kind> &InvoiceTemplates::all()
{
    static const QList<Kind> kinds{Kind::Stationery108, Kind::A4_108, Kind::Stationery84, Kind::A4_84};
    return kinds;
}

QString InvoiceTemplates::fileName(Kind kind)
{
    switch (kind) {
    case Kind::Stationery108: return QStringLiteral("zzsfp108.fr3");
    case Kind::A4_108: return QStringLiteral("zzsfpa4108.fr3");
    case Kind::Stationery84: return QStringLiteral("zzsfp84.fr3");
    case Kind::A4_84: return QStringLiteral("zzsfpa484.fr3");
    }
    // Reached only for a value outside the four enumerators, and gives an empty name.
    return {};
}

std::optional<InvoiceTemplates::Kind> InvoiceTemplates::kindOf(const QString &path)
{
    // Only the file name is compared, so /x/ZZSFP84.FR3 maps to Stationery84 whatever the folder.
    const QString name = QFileInfo(path).fileName();
    for (Kind kind : all()) {
        if (name.compare(fileName(kind), Qt::CaseInsensitive) == 0)
            return kind;
    }
    return std::nullopt;
}

void InvoiceTemplates::restore(const QString &path)
{
    const std::optional<Kind> kind = kindOf(path);
    if (!kind)
        throw Error(QStringLiteral("%1 不是程序自带的发票模板，无法恢复。").arg(path));
    // A fresh build overwrites the file; nothing of the old file is read.
    Report report = build(*kind);
    report.saveAs(path);
}

int InvoiceTemplates::cipherCharacters(Kind kind)
{
    return is84(kind) ? 21 : 28;
}

Report InvoiceTemplates::build(Kind kind)
{
    Report report = ReferenceInvoiceLayout::build();
    if (isStationery(kind)) {
        // The stationery itself is the page: the form's corner is the paper's.
        PageSetup &page = report.pageSetup();
        page.paper = QPageSize::Custom;
        page.customSizeMm = QSizeF(240, 140);
        page.orientation = QPageLayout::Portrait;
        page.marginsMm = QMarginsF();
    } else {
        // On A4 the reference layout's hidden form picture is shown, so the form itself prints
        // behind the values.
        report.object(QStringLiteral("ptc"))->visible = true;
    }
    // Monospaced cipher text sized so a line of the kind's length fills the
    // box and one character more would not fit.
    const double pixelSize = is84(kind) ? 22 : 17;
    for (int n = 1; n <= 4; ++n)
        report.object(QStringLiteral("m%1").arg(n))->font.pixelSize = pixelSize;
    return report;
}

void InvoiceTemplates::writeAll(const QString &folder)
{
    for (Kind kind : all()) {
        Report report = build(kind);
        report.saveAs(QDir(folder).filePath(fileName(kind)));
    }
}

} // namespace vexa
