#pragma once

#include "gridrowsource.h"

#include <QHash>
#include <QList>
#include <QString>

namespace vexa {

class Database;

// The rows of one collection report run, read from its scratch table a block
// at a time as they are asked for, so a report over a million invoices shows
// its first page without reading the rest. The run stored its rows in report
// order under the rowids first, first + 1, ..., a range no other run picks:
// when a block comes back short, a later run (of this or another program
// copy) has replaced the rows, and that is reported instead of mixing the
// rows of two runs. No statement stays open between reads, so other program
// copies can write the file meanwhile.
class CollectionRows : public GridRowSource
{
public:
    CollectionRows(const Database &database, const QString &table, const QStringList &columns, qint64 firstRowid,
                   int count);

    QStringList columnNames() const override { return m_columns; }
    int rowCount() const override { return m_count; }
    // Throws vexa::Error when the rows have been replaced or cannot be read.
    QVariant value(int row, int column) const override;
    // Adds every row in one statement (SqlDialect's MoneySum), each number as
    // Money, so the sum is exact to the ten-thousandth of a yuan.
    long double sum(int column) const override;

private:
    using Block = QList<QVariantList>;

    const Block &block(int index) const;
    [[noreturn]] void replaced() const;

    const Database &m_database;
    QString m_table;
    QStringList m_columns;
    qint64 m_firstRowid;
    int m_count;
    // The blocks read most recently, newest last.
    mutable QList<std::pair<int, Block>> m_blocks;
    mutable QHash<int, long double> m_sums;
};

} // namespace vexa
