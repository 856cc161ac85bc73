#pragma once

#include "gridreport.h"
#include "saleslistkind.h"

#include <QHash>
#include <QList>

namespace vexa {

class Dataset;
class ListRowSource;
class Report;
class SharedDatasets;

// The sales lists that carry an invoice's goods lines when the form's eight
// slots are not enough, laid out by the grid report engine: one row per line
// with the line's print texts, page subtotals where the list asks for them,
// and the invoice's particulars above and below the table.
class SalesList
{
public:
    using Kind = SalesListKind;

    static const QList<Kind> &all();
    // The template file beside the program.
    static QString fileName(Kind kind);
    static std::optional<Kind> kindOf(const QString &path);
    // The shipped template.
    static GridReport build(Kind kind);
    static void writeAll(const QString &folder);

    // The current invoice's lines (a pending line stored first) and header
    // texts, laid out on pages by the template.
    static QList<Report> pages(const GridReport &list, SharedDatasets &data);
    // The list filled with eight sample goods lines, for the sample windows.
    static QList<Report> sample(Kind kind);

    // Field names of the row source.
    static QStringList fields();

private:
    static QList<Report> layOut(const GridReport &list, const ListRowSource &rows,
                                const QHash<QString, QString> &variables);
};

} // namespace vexa
