#pragma once

#include "gridrowsource.h"

#include <QList>

namespace vexa {

// Rows held in memory, for command-line use, tests and benchmarks.
class ListRowSource : public GridRowSource
{
public:
    explicit ListRowSource(const QStringList &columnNames) : m_columns(columnNames) {}

    void append(const QVariantList &row) { m_rows.append(row); }

    QStringList columnNames() const override { return m_columns; }
    int rowCount() const override { return int(m_rows.size()); }
    QVariant value(int row, int column) const override { return m_rows.at(row).value(column); }

private:
    QStringList m_columns;
    QList<QVariantList> m_rows;
};

} // namespace vexa
