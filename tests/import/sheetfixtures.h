#pragma once

#include <QList>
#include <QString>
#include <QVariant>

// Test workbooks written at test time: .xls through xlwt (Python), .xlsx
// through libxlsxwriter, .csv by hand. A cell is a QString, a number, a QDate,
// or a null QVariant for an empty cell.
namespace vexa::fixtures {

using Rows = QList<QVariantList>;

struct Sheet
{
    QString name;
    Rows rows;
};

void writeXls(const QString &path, const QList<Sheet> &sheets);
// inlineStrings: cells carry their text (as streaming writers do) instead
// of pointing into the shared string table.
void writeXlsx(const QString &path, const QList<Sheet> &sheets, bool inlineStrings = false);
void writeCsv(const QString &path, const Rows &rows, const char *encoding = "UTF-8", bool byteOrderMark = false);
// One sheet named after the file, in the format the file's suffix names.
void writeSheet(const QString &path, const Rows &rows);

} // namespace vexa::fixtures
