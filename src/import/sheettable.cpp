#include "sheettable.h"

#include "error.h"

namespace vexa {

int SheetTable::columnOf(const QString &name) const
{
    for (int i = 0; i < columns.size(); ++i) {
        if (columns.at(i).trimmed() == name)
            return i;
    }
    return -1;
}

void SheetBuilder::startRow(int row)
{
    if (row == m_row)
        return;
    endRow();
    if (row > SheetLimits::kMaxRows)
        throw Error(QStringLiteral("工作表超过%1行").arg(SheetLimits::kMaxRows));
    m_row = row;
}

void SheetBuilder::setCell(int row, int column, QString text)
{
    startRow(row);
    if (column < 0 || column >= SheetLimits::kMaxColumns)
        throw Error(QStringLiteral("第%1行的列超出了%2列").arg(row).arg(SheetLimits::kMaxColumns));
    if (text.isEmpty())
        return;
    if (text.size() > SheetLimits::kMaxCellChars)
        throw Error(QStringLiteral("第%1行第%2列的内容超过%3个字符").arg(row).arg(column + 1).arg(SheetLimits::kMaxCellChars));
    m_totalChars += text.size();
    if (m_totalChars > SheetLimits::kMaxTotalChars)
        throw Error(QStringLiteral("工作表的内容太大，超过%1个字符").arg(SheetLimits::kMaxTotalChars));
    if (m_cells.size() <= column)
        m_cells.resize(column + 1);
    m_cells[column] = std::move(text);
}

void SheetBuilder::endRow()
{
    if (m_row == 0)
        return;
    if (!m_headingDone) {
        // The first row read is the heading, wherever it stands.
        m_table.columns = m_cells;
        m_headingDone = true;
    } else if (!m_cells.isEmpty()) {
        m_table.rows.append({m_row, std::move(m_cells)});
    }
    m_cells = QStringList();
    // Room for a row as wide as the heading, so cells rarely move as it fills.
    m_cells.reserve(m_table.columns.size());
    m_row = 0;
}

SheetTable SheetBuilder::take()
{
    endRow();
    // Every row as wide as the heading, so a missing trailing cell reads as empty.
    for (SheetRow &row : m_table.rows) {
        if (row.cells.size() < m_table.columns.size())
            row.cells.resize(m_table.columns.size());
    }
    return std::move(m_table);
}

} // namespace vexa
