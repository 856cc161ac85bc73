/*
 * Serves one run's rows from its scratch table by rowid range. value maps a row to a block of 256
 * rows and reads a missing block with one select over that block's rowids. Up to 16 blocks are
 * kept, ordered from least to most recently used. sum asks the database for the whole range's
 * MoneySum once per column and caches it. Both reads compare the number of rows they got with the
 * count the run stored, and throw through replaced when the two differ.
 */
#include "collectionrows.h"

#include "database.h"
#include "error.h"
#include "money.h"

#include <QSqlQuery>

namespace vexa {

namespace {

// Rows read by one statement: a report page holds a few dozen.
constexpr int kBlockRows = 256;
// Blocks kept, so paging back and forth reads nothing again.
constexpr qsizetype kKeptBlocks = 16;

} // namespace

CollectionRows::CollectionRows(const Database &database, const QString &table, const QStringList &columns,
                               qint64 firstRowid, int count)
    : m_database(database), m_table(table), m_columns(columns), m_firstRowid(firstRowid), m_count(count)
{
}

// Example: row 600 lies in block 2 (600 / 256) at offset 88 (600 % 256).
QVariant CollectionRows::value(int row, int column) const
{
    return block(row / kBlockRows).at(row % kBlockRows).value(column);
}

const CollectionRows::Block &CollectionRows::block(int index) const
{
    // A cache hit moves to the end, so the block removed when the cache is full is always the one
    // used least recently.
    for (qsizetype i = 0; i < m_blocks.size(); ++i) {
        if (m_blocks[i].first == index) {
            m_blocks.move(i, m_blocks.size() - 1);
            return m_blocks.last().second;
        }
    }
    // Block index covers rowids first + index × 256 onward. Example: with 600 rows, block 2 starts
    // at first + 512 and expects 600 − 512 = 88 rows, ending at first + 599.
    const qint64 first = m_firstRowid + qint64(index) * kBlockRows;
    const int expected = qMin(kBlockRows, m_count - index * kBlockRows);
    QStringList quoted;
    for (const QString &column : m_columns)
        quoted.append(Database::quoted(column));
    QSqlQuery read = m_database.exec(
        QStringLiteral("select %1 from %2 where rowid between :first and :last order by rowid")
            .arg(quoted.join(u','), Database::quoted(m_table)),
        {{QStringLiteral("first"), first}, {QStringLiteral("last"), first + expected - 1}});
    Block rows;
    rows.reserve(expected);
    while (m_database.next(read)) {
        QVariantList row;
        row.reserve(m_columns.size());
        for (qsizetype c = 0; c < m_columns.size(); ++c)
            row.append(read.value(int(c)));
        rows.append(row);
    }
    // Fewer rows than expected in the block's rowid range means the run's rows are gone, so
    // nothing partial is cached or returned.
    if (rows.size() != expected)
        replaced();
    // When 16 blocks are already kept, the least recently used one goes before the new block is
    // added.
    if (m_blocks.size() == kKeptBlocks)
        m_blocks.removeFirst();
    m_blocks.append({index, rows});
    return m_blocks.last().second;
}

long double CollectionRows::sum(int column) const
{
    const auto known = m_sums.constFind(column);
    if (known != m_sums.cend())
        return *known;
    QSqlQuery read = m_database.exec(
        QStringLiteral("select MoneySum(%1), count(*) from %2 where rowid between :first and :last")
            .arg(Database::quoted(m_columns.at(column)), Database::quoted(m_table)),
        {{QStringLiteral("first"), m_firstRowid}, {QStringLiteral("last"), m_firstRowid + m_count - 1}});
    // count(*) over the same rowid range catches replaced rows. MoneySum's integer result is taken
    // as Money units and converted to yuan.
    if (!m_database.next(read) || read.value(1).toInt() != m_count)
        replaced();
    const long double total = Money::fromUnits(read.value(0).toLongLong()).yuan();
    m_sums.insert(column, total);
    return total;
}

void CollectionRows::replaced() const
{
    throw Error(QStringLiteral("报表的数据已被另一次打印替换，请重新打印。"));
}

} // namespace vexa
