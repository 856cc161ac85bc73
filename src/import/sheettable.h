#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

namespace vexa {

// One data row of a worksheet: its row number as the sheet shows it (the
// heading is row 1) and its cells as text, in the order of the heading.
struct SheetRow
{
    int number = 0;
    QStringList cells;
};

// A worksheet read as text: the column names from its first row and every
// later row that holds at least one value.
struct SheetTable
{
    QString name;
    QStringList columns;
    QVector<SheetRow> rows;

    // The column named name (exact, surrounding blanks ignored); -1 when none is.
    int columnOf(const QString &name) const;
};

// Bounds every reader keeps to, so that a crafted or runaway file ends with a
// message instead of taking all memory: Excel's own sheet limits, and a total
// for the text kept.
struct SheetLimits
{
    static constexpr int kMaxRows = 1048576;
    static constexpr int kMaxColumns = 16384;
    static constexpr int kMaxCellChars = 32767;
    static constexpr qint64 kMaxTotalChars = 256LL * 1024 * 1024;
};

// Collects the rows of a sheet as a reader finds them, enforcing SheetLimits.
// The first row given becomes the heading; rows with no value are dropped.
class SheetBuilder
{
public:
    explicit SheetBuilder(const QString &name) { m_table.name = name; }

    // Sets one cell of the row being built (row numbers from 1, columns from 0).
    void setCell(int row, int column, QString text);
    // Ends the row being built, if any.
    void endRow();
    SheetTable take();

private:
    void startRow(int row);

    SheetTable m_table;
    int m_row = 0; // the row being built; 0 before the first
    QStringList m_cells;
    bool m_headingDone = false;
    qint64 m_totalChars = 0;
};

} // namespace vexa
