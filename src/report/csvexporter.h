#pragma once

#include <QByteArray>
#include <QString>

namespace vexa {

class GridRowSource;

// Writes rows as CSV: a header line of the column names, then one line per
// row, UTF-8, fields quoted where they hold a comma, a quote or a line break.
class CsvExporter
{
public:
    static QByteArray toCsv(const GridRowSource &rows);
    // Throws vexa::Error naming the file when it cannot be written.
    static void write(const GridRowSource &rows, const QString &path);
};

} // namespace vexa
