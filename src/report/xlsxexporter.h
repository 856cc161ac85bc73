#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace vexa {

class Report;

// Writes the texts of pages to an Excel workbook (.xlsx), placed in a grid of
// cells in reading order: objects that share a line form a row, and objects
// starting at the same left edge share a column. Pages follow one another
// down one worksheet.
class XlsxExporter
{
public:
    // The cell grid: one list of texts per row; empty strings are empty cells.
    static QList<QStringList> cells(const QList<Report> &pages);
    // Throws vexa::Error when the workbook cannot be written.
    static void write(const QList<Report> &pages, const QString &path);
};

} // namespace vexa
