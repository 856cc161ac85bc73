/*
 * Presents the rows of one SQL query as a numbered, editable cursor over a Database, read lazily
 * in pages. open() reads the columns through a statement that returns no row, then planPaging()
 * picks one of three plans: All reads every row at once (any query that is not "select * from
 * TABLE"), Keyset reads pages by rowid up to the largest rowid seen at open, and Keys first reads
 * the ordered list of rowids and then fetches each page by key. Positions below m_storeKnown come
 * from cached pages, dropped least recently used; positions at or past it are rows appended here
 * (m_local). Editing runs Browse, then Edit or Insert, then post(), which writes one insert or
 * update and reads the row back; a master pushes its key into its details and posts them before it
 * moves. Every change to the row layout is announced through the row signals, so a view can
 * follow.
 */
#include "dataset.h"

#include "money.h"
#include "database.h"
#include "error.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QSet>
#include <QSqlRecord>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace vexa {

namespace {

// "select * from TABLE ..." (any spacing): the queries whose rows can be written back.
const QRegularExpression &editableQuery()
{
    // Only the start of the statement has to match, so "select * from \"Orders\" where x = 1"
    // still counts as editable and captures "\"Orders\"" (setSql strips the quotes).
    static const QRegularExpression re(QStringLiteral("^\\s*select\\s+\\*\\s+from\\s+(\"[^\"]+\"|[^\\s\"]+)"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

// A trailing "order by ..." clause, which the pages put back in their own form.
const QRegularExpression &orderClause()
{
    // The clause must run to the end of the statement and hold no parenthesis or quote, so a call
    // such as f(x) or a string literal after "order by" keeps the whole clause out of the match.
    static const QRegularExpression re(QStringLiteral("\\s+order\\s+by\\s+([^()']+)$"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

// One ordering term: a column, bare or quoted, and an optional direction.
const QRegularExpression &orderTerm()
{
    // A list such as "a, b" does not match, because a comma ends a bare name; planPaging treats a
    // failed match as an order other than the key.
    static const QRegularExpression re(QStringLiteral("^\\s*(\"[^\"]+\"|[^\\s\",]+)(?:\\s+(asc|desc))?\\s*$"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

// The alias that keyedSql puts in front of every editable query, so each row's rowid reads as
// column 0 and can be bound back in updates and page bounds.
const QString kKeyColumn = QStringLiteral("__key");
// From this many rows a whole table is sorted through an index on the column:
// below it the store sorts the rows sooner than it builds the index.
constexpr int kIndexedSortRows = 20000;
// Bounds the nesting of field reactions in setValue: a reaction that keeps setting a field that
// reacts again throws once 64 levels are open.
constexpr int kMaxReactionDepth = 64;

// Null sorts before any value: -1 when only a is null, 1 when only b is null, 0 when both are.
// Money values are compared through their own operator<, and any pair QVariant::compare cannot
// order counts as equal.
int compareValues(const QVariant &a, const QVariant &b)
{
    if (a.isNull() || b.isNull())
        return int(!a.isNull()) - int(!b.isNull());
    if (a.metaType() == QMetaType::fromType<Money>()) {
        const auto x = a.value<Money>(), y = b.value<Money>();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    const QPartialOrdering order = QVariant::compare(a, b);
    if (order == QPartialOrdering::Less)
        return -1;
    if (order == QPartialOrdering::Greater)
        return 1;
    return 0;
}

// Null equals only null; any other pair is the same when compareValues finds no order between
// them.
bool sameValue(const QVariant &a, const QVariant &b)
{
    return a.isNull() == b.isNull() && compareValues(a, b) == 0;
}

int pageOf(int position)
{
    // Positions are zero-based, so with pages of kPageSize rows, position 2 * kPageSize + 5 lies
    // on page 2.
    return position / Dataset::kPageSize;
}

} // namespace

Dataset::Dataset(Database &database, const QString &name, const QString &sql, QObject *parent)
    : QObject(parent), m_database(database), m_name(name)
{
    // setSql also decides the target table, so the dataset starts closed and knows whether it is
    // writable.
    setSql(sql);
}

Dataset::~Dataset()
{
    // The link is cut on both sides, so neither the master nor a detail keeps a pointer to this
    // object after it is gone.
    if (m_master)
        m_master->m_details.removeAll(this);
    for (Dataset *detail : std::as_const(m_details))
        detail->m_master = nullptr;
}

void Dataset::setSql(const QString &sql)
{
    // Fields, pages and local rows belong to the old statement, so they are dropped before the new
    // one is taken in.
    close();
    m_sql = sql;
    const QRegularExpressionMatch m = editableQuery().match(sql);
    // An empty table name marks the dataset read-only: post() and remove() throw for it, and
    // paging falls back to reading every row.
    m_table = m.hasMatch() ? m.captured(1).remove(QLatin1Char('"')) : QString();
}

void Dataset::setParam(const QString &name, const QVariant &value)
{
    // Takes effect at the next open() or refresh(); run() binds a value only when the statement
    // names ":name".
    m_params.insert(name, value);
}

void Dataset::setMaster(Dataset *master, const QString &keyField)
{
    // Leaves the previous master's detail list first, so a dataset is only ever on one list;
    // master must not be null.
    if (m_master)
        m_master->m_details.removeAll(this);
    m_master = master;
    m_masterField = keyField;
    // keyField names the master's field, this dataset's parameter and its own column all at once.
    master->m_details.append(this);
}

// ---- the master link ----
//
// The master calls its details directly rather than through signals, so that
// a failure (a refused line) reaches the user's action that caused it and
// stops it there, instead of being lost inside a signal emission.

void Dataset::postDetails()
{
    for (Dataset *detail : std::as_const(m_details)) {
        // Only details with an open edit are posted; a refused line throws out of the loop and
        // stops the master's move or append before it happens.
        if (detail->isEditing())
            detail->post();
    }
}

void Dataset::notifyDetails()
{
    // Each detail re-reads the master's current key; after close() that key is an empty value, so
    // open details refresh under a null parameter.
    for (Dataset *detail : std::as_const(m_details))
        detail->followMaster();
}

void Dataset::followMaster()
{
    const QVariant key = m_master->value(m_masterField);
    // A closed detail only records the key, which its open() binds.
    if (!isOpen()) {
        setParam(m_masterField, key);
        return;
    }
    // An unchanged key, null included, keeps the rows shown and any local rows that have no key
    // yet.
    if (sameValue(m_params.value(m_masterField), key))
        return;
    // A line being typed is posted before the lines of another header replace it.
    if (isEditing())
        post();
    setParam(m_masterField, key);
    refresh();
}

void Dataset::adoptMasterKey()
{
    // The master's new row has just been stored: rows begun under it before it
    // had a key belong to it, and the lines shown are already its lines.
    const QVariant key = m_master->value(m_masterField);
    if (isOpen()) {
        const int column = fieldIndex(m_masterField);
        // A column of -1 (the master field is not one of this query's columns) skips the loop;
        // only the parameter is updated then.
        for (int i = 0; i < m_local.size() && column >= 0; ++i) {
            Row &row = m_local[i];
            // Rows already stored, or given a key by hand, keep what they hold; local row i sits
            // at position m_storeKnown + i.
            if (!row.key && row.values[column].isNull()) {
                row.values[column] = key;
                Q_EMIT rowChanged(m_storeKnown + i, column);
            }
        }
    }
    // Setting the parameter last means the notifyDetails() that post() runs next finds the key
    // unchanged and does not refresh away the local rows that were just keyed.
    setParam(m_masterField, key);
}

// ---- opening and paging ----

QString Dataset::keyedSql(const QString &sql) const
{
    // Read-only queries are returned unchanged; readRows then expects no key column.
    if (m_table.isEmpty())
        return sql;
    QString keyed = sql;
    const QRegularExpressionMatch m = editableQuery().match(keyed);
    // The search for '*' starts at the match, so "select * from t where a = 1" becomes "select
    // rowid as __key, * from t where a = 1".
    const qsizetype star = keyed.indexOf(QLatin1Char('*'), m.capturedStart(0));
    return keyed.replace(star, 1, QStringLiteral("rowid as %1, *").arg(kKeyColumn));
}

void Dataset::planPaging()
{
    // Needs m_fields already filled, because the AutoKey check below reads them; open() sets the
    // fields just before calling this.
    m_paging = Paging::All;
    m_base = keyedSql(m_sql);
    m_order.clear();
    if (m_table.isEmpty())
        return;
    const QRegularExpressionMatch order = orderClause().match(m_base);
    if (order.hasMatch()) {
        m_order = order.captured(1).trimmed();
        // The order clause is cut from m_base, so page queries can append an order of their own.
        m_base.truncate(order.capturedStart(0));
    }
    // Ordered by nothing (the store's order, which is the key's) or by the
    // auto-number alone: pages follow the key. Any other order reads the keys.
    m_paging = Paging::Keys;
    m_descending = false;
    const QRegularExpressionMatch term = orderTerm().match(m_order);
    if (m_order.isEmpty()) {
        m_paging = Paging::Keyset;
    } else if (term.hasMatch()) {
        const QString column = term.captured(1).remove(QLatin1Char('"'));
        const bool isKey = column.compare(QLatin1String("rowid"), Qt::CaseInsensitive) == 0
            || std::any_of(m_fields.begin(), m_fields.end(), [&](const ColumnDef &c) {
                   return c.kind == ColumnKind::AutoKey && c.name.compare(column, Qt::CaseInsensitive) == 0;
               });
        if (isKey) {
            m_paging = Paging::Keyset;
            m_descending = term.captured(2).compare(QLatin1String("desc"), Qt::CaseInsensitive) == 0;
        }
    }
}

bool Dataset::readsWholeTable() const
{
    // True only when nothing but an order clause follows "select * from TABLE": for "select * from
    // t order by x" it holds, for "select * from t where a = 1" it does not.
    const QString unordered = QString(m_sql).remove(orderClause()).trimmed();
    return !m_table.isEmpty() && editableQuery().match(unordered).capturedEnd(0) == unordered.size();
}

QSqlQuery Dataset::run(const QString &sql, const QVariantMap &params) const
{
    // prepare() and exec() throw on bad SQL or a store failure, so the query handed back has
    // already run.
    QSqlQuery query = m_database.prepare(sql);
    // Bind only what the statement names: a page query may lack some of the
    // query's parameters, and Qt refuses values for placeholders that are not there.
    for (auto it = params.cbegin(); it != params.cend(); ++it) {
        const QString placeholder = QLatin1Char(':') + it.key();
        // The test is on the text, so a name that is the start of a longer placeholder in the
        // statement also passes it.
        if (sql.contains(placeholder))
            query.bindValue(placeholder, it.value());
    }
    m_database.exec(query);
    return query;
}

QVector<Dataset::Row> Dataset::readRows(QSqlQuery &query) const
{
    // Editable rows carry the key in column 0, which shifts every field by one and fills row.key;
    // read-only rows have no key.
    const int offset = m_table.isEmpty() ? 0 : 1;
    QVector<Row> rows;
    while (m_database.next(query)) {
        Row row;
        row.values.resize(m_fields.size());
        for (int i = 0; i < m_fields.size(); ++i)
            row.values[i] = Database::fromStore(m_fields[i].kind, query.value(i + offset));
        if (offset)
            row.key = query.value(0).toLongLong();
        rows.append(std::move(row));
    }
    return rows;
}

void Dataset::open()
{
    if (isOpen())
        return;
    // The master's current key is bound before the first statement runs, so a detail opens on the
    // header shown.
    if (m_master)
        setParam(m_masterField, m_master->value(m_masterField));
    const QString keyed = keyedSql(m_sql);
    // The columns come from a statement that reads no row.
    QVector<ColumnDef> fields;
    {
        // "limit 0" reads the column names without reading any row; for editable queries column 0
        // is the key and is skipped.
        QSqlQuery probe = run(QStringLiteral("select * from (%1) limit 0").arg(keyed), m_params);
        const QSqlRecord record = probe.record();
        const QList<ColumnDef> declared = m_table.isEmpty() ? QList<ColumnDef>() : m_database.columns(m_table);
        for (int i = m_table.isEmpty() ? 0 : 1; i < record.count(); ++i) {
            const QString fieldName = record.fieldName(i);
            auto it = std::find_if(declared.begin(), declared.end(), [&](const ColumnDef &c) {
                return c.name.compare(fieldName, Qt::CaseInsensitive) == 0;
            });
            // A column the table does not declare (an expression, a read-only query) becomes
            // unlimited text.
            fields.append(it != declared.end() ? *it : ColumnDef{fieldName, ColumnKind::Text, 0});
        }
    }
    m_fields = fields;
    planPaging();
    forgetRows();
    // On any failure the fields and rows just read are cleared and the error rethrown, so no
    // half-read layout stays behind.
    try {
        if (m_paging == Paging::All) {
            readAll();
        } else if (m_paging == Paging::Keys) {
            // Ties in the query's order are broken by key, so the key list and every later page
            // keep one fixed order.
            QSqlQuery keys = run(QStringLiteral("select %1 from (%2) order by %3, %1")
                                     .arg(kKeyColumn, m_base, m_order), m_params);
            while (m_database.next(keys))
                m_keys.append(keys.value(0).toLongLong());
            m_storeKnown = int(m_keys.size());
            m_counted = true;
        } else {
            // Rows stored after this moment are not part of this view. A whole
            // table is counted at once (the store counts it from its smallest
            // index), in the same statement, so the two agree.
            const QString table = Database::quoted(m_table);
            const bool wholeTable = readsWholeTable();
            // An empty table gives max(rowid) as null, which reads as 0, so the view holds no
            // stored rows.
            QSqlQuery max = run(wholeTable ? QStringLiteral("select (select max(rowid) from %1), (select count(*) from %1)").arg(table)
                                           : QStringLiteral("select max(rowid) from %1").arg(table), {});
            m_database.next(max);
            m_maxKey = max.value(0).toLongLong();
            if (wholeTable) {
                m_storeKnown = max.value(1).toInt();
                m_counted = true;
            } else {
                // A filtered view is not counted up front: a first page shorter than a full page
                // already gives the exact count.
                const QVector<Row> rows = readPage(0);
                m_storeKnown = int(rows.size());
                m_counted = rows.size() < kPageSize;
                cachePage(0, rows);
            }
        }
    } catch (...) {
        m_fields.clear();
        forgetRows();
        throw;
    }
    // State and current row change inside the reset, so a view rebuilt on wasReset already sees
    // them.
    resetRows([&] {
        m_state = State::Browse;
        m_current = rowCount() > 0 ? 0 : -1;
    });
    Q_EMIT stateChanged(m_state);
    Q_EMIT currentChanged(m_current);
    notifyDetails();
}

void Dataset::readAll()
{
    QSqlQuery query = run(m_base, m_params);
    QVector<Row> rows = readRows(query);
    m_storeKnown = int(rows.size());
    m_counted = true;
    // All pages are cached at once and cachePage never evicts under this plan, so later reads
    // never go back to the store.
    for (int page = 0; page * kPageSize < rows.size(); ++page)
        m_pages.insert(page, rows.mid(page * kPageSize, kPageSize));
}

void Dataset::countStore()
{
    if (m_counted)
        return;
    // The same rowid bound as the page queries, so rows stored after open() are not counted.
    QVariantMap params = m_params;
    params.insert(QStringLiteral("__max"), m_maxKey);
    QSqlQuery q = run(QStringLiteral("select count(*) from (%1) where %2 <= :__max").arg(m_base, kKeyColumn), params);
    const int count = m_database.next(q) ? q.value(0).toInt() : 0;
    learnCount(count);
}

void Dataset::learnCount(int count)
{
    // The count only grows. Local rows sit after the stored ones, so a current local row moves
    // down with them: with 100 known rows and the current local row at 100, learning 250 moves it
    // to 250.
    if (count > m_storeKnown) {
        const int first = m_storeKnown;
        Q_EMIT rowsAboutToBeInserted(first, count - 1);
        m_storeKnown = count;
        if (m_current >= first)
            m_current += count - first;
        Q_EMIT rowsInserted(first, count - 1);
    }
    // Marked counted even when the count did not grow; canFetchMore() then turns false.
    m_counted = true;
}

QVector<Dataset::Row> Dataset::readKeys(const QVector<qint64> &keys) const
{
    QStringList marks;
    QVariantMap params;
    // One named parameter per key (k0, k1, ...), since Qt binds no lists.
    for (int i = 0; i < keys.size(); ++i) {
        marks.append(QStringLiteral(":k%1").arg(i));
        params.insert(QStringLiteral("k%1").arg(i), keys[i]);
    }
    QSqlQuery query = run(QStringLiteral("select rowid as %1, * from %2 where rowid in (%3)")
                              .arg(kKeyColumn, Database::quoted(m_table), marks.join(QLatin1Char(','))),
                          params);
    QHash<qint64, Row> found;
    for (Row &row : readRows(query))
        found.insert(*row.key, std::move(row));
    QVector<Row> rows;
    // "in" returns rows in the store's order, so the result is put back into the order of keys.
    for (qint64 key : keys) {
        // A row another copy deleted since the keys were read stays as an
        // empty row; saving an edit of it says that it is gone.
        Row row = found.value(key);
        // The filler row keeps its key, so updateRow finds no row to change and throws, and reload
        // empties the shown values.
        if (!row.key) {
            row.values.resize(m_fields.size());
            row.key = key;
        }
        rows.append(std::move(row));
    }
    return rows;
}

QVector<Dataset::Row> Dataset::readPage(int page) const
{
    if (m_paging == Paging::Keys)
        return readKeys(m_keys.mid(page * kPageSize, kPageSize));
    if (m_paging == Paging::All)
        return m_pages.value(page);

    QVariantMap params = m_params;
    params.insert(QStringLiteral("__max"), m_maxKey);
    const QString forward = m_descending ? QStringLiteral("desc") : QStringLiteral("asc");
    const QString backward = m_descending ? QStringLiteral("asc") : QStringLiteral("desc");
    const QString after = m_descending ? QStringLiteral("<") : QStringLiteral(">");
    const QString before = m_descending ? QStringLiteral(">") : QStringLiteral("<");
    // Every Keyset read is pinned to the largest key at open, so pages keep their places while
    // other copies add rows.
    const QString pinned = QStringLiteral("select * from (%1) where %2 <= :__max").arg(m_base, kKeyColumn);

    // From the last key of the page before, or the first key of the page after:
    // the cost does not grow with the page's place.
    if (const auto previous = m_pages.constFind(page - 1); previous != m_pages.constEnd() && previous->size() == kPageSize && previous->last().key) {
        params.insert(QStringLiteral("__from"), *previous->last().key);
        QSqlQuery q = run(QStringLiteral("%1 and %2 %3 :__from order by %2 %4 limit %5")
                              .arg(pinned, kKeyColumn, after, forward).arg(kPageSize), params);
        return readRows(q);
    }
    // Reads the keys just before the following page's first key, nearest first, then turns them
    // round.
    if (const auto following = m_pages.constFind(page + 1); following != m_pages.constEnd() && !following->isEmpty() && following->first().key) {
        params.insert(QStringLiteral("__from"), *following->first().key);
        QSqlQuery q = run(QStringLiteral("%1 and %2 %3 :__from order by %2 %4 limit %5")
                              .arg(pinned, kKeyColumn, before, backward).arg(kPageSize), params);
        QVector<Row> rows = readRows(q);
        std::reverse(rows.begin(), rows.end());
        return rows;
    }
    // A jump: count from the nearer end.
    const int start = page * kPageSize;
    // With 1000 rows and pages of 100, page 8 starts at 800, past the middle: end is 900, 100 rows
    // are skipped from the end, 100 read backwards and reversed. The last page skips none.
    if (m_counted && start > m_storeKnown / 2) {
        const int end = std::min(start + kPageSize, m_storeKnown);
        params.insert(QStringLiteral("__skip"), m_storeKnown - end);
        QSqlQuery q = run(QStringLiteral("%1 order by %2 %3 limit %4 offset :__skip")
                              .arg(pinned, kKeyColumn, backward).arg(end - start), params);
        QVector<Row> rows = readRows(q);
        std::reverse(rows.begin(), rows.end());
        return rows;
    }
    params.insert(QStringLiteral("__skip"), start);
    QSqlQuery q = run(QStringLiteral("%1 order by %2 %3 limit %4 offset :__skip")
                          .arg(pinned, kKeyColumn, forward).arg(kPageSize), params);
    return readRows(q);
}

void Dataset::learnPage(int page, int rows)
{
    // What a page read tells of the rows' count: a short page is the last one.
    const int end = page * kPageSize + rows;
    if (m_counted)
        return;
    // A short page is the last one, so the count becomes exact.
    if (rows < kPageSize) {
        learnCount(end);
    } else if (end > m_storeKnown) {
        learnCount(end);
        m_counted = false;
    }
}

void Dataset::cachePage(int page, QVector<Row> rows) const
{
    // Another copy may have deleted rows since they were counted: the places
    // stay, empty, so that what is shown does not shift under the cursor.
    const int wanted = std::min(kPageSize, m_storeKnown - page * kPageSize);
    while (rows.size() < wanted) {
        Row empty;
        empty.values.resize(m_fields.size());
        rows.append(std::move(empty));
    }
    m_pages.insert(page, std::move(rows));
    // m_recent runs from the page used longest ago to the latest one, without repeats.
    m_recent.removeOne(page);
    m_recent.append(page);
    if (m_paging == Paging::All || m_pages.size() <= kCachedPages)
        return;
    // Drop the page used longest ago, never the current row's.
    const int keep = m_current >= 0 && m_current < m_storeKnown ? pageOf(m_current) : -1;
    for (int i = 0; i < m_recent.size(); ++i) {
        if (m_recent[i] != keep && m_recent[i] != page) {
            m_pages.remove(m_recent.takeAt(i));
            break;
        }
    }
}

Dataset::Row &Dataset::rowAt(int position) const
{
    // Pages are loaded on demand from a const accessor and a writable reference is handed out,
    // hence the cast; the cache members are mutable.
    auto *self = const_cast<Dataset *>(this);
    // Positions at or past m_storeKnown index the local rows: with 500 stored rows, position 502
    // is m_local[2].
    if (position >= m_storeKnown)
        return self->m_local[position - m_storeKnown];
    const int page = pageOf(position);
    if (!m_pages.contains(page))
        cachePage(page, readPage(page));
    // Every access marks the page as the latest used, so the page being read is the last one
    // eviction takes.
    if (m_recent.isEmpty() || m_recent.last() != page) {
        m_recent.removeOne(page);
        m_recent.append(page);
    }
    return self->m_pages[page][position - page * kPageSize];
}

void Dataset::dropPagesFrom(int page)
{
    for (auto it = m_pages.begin(); it != m_pages.end();) {
        if (it.key() >= page) {
            // The pages are read again from the store on their next use, which keeps positions
            // right after a row before them is removed.
            m_recent.removeOne(it.key());
            it = m_pages.erase(it);
        } else {
            ++it;
        }
    }
}

void Dataset::close()
{
    if (!isOpen())
        return;
    // Unposted local rows and an open edit are dropped without being stored.
    resetRows([&] {
        forgetRows();
        m_fields.clear();
        m_beforeEdit.clear();
        m_current = -1;
        m_state = State::Inactive;
        m_sortColumn = -1;
    });
    Q_EMIT stateChanged(m_state);
    Q_EMIT currentChanged(m_current);
    notifyDetails();
}

void Dataset::forgetRows()
{
    // Resets the known count and the counted flag too, so a later open starts from no rows.
    m_pages.clear();
    m_recent.clear();
    m_local.clear();
    m_keys.clear();
    m_storeKnown = 0;
    m_counted = false;
}

void Dataset::refresh()
{
    // Reopening runs the statement again with the current parameters; unposted changes are lost.
    close();
    open();
}

void Dataset::resetRows(const std::function<void()> &change)
{
    // change runs between the two signals, so a view never sees half-changed rows.
    Q_EMIT aboutToReset();
    change();
    Q_EMIT wasReset();
}

int Dataset::fieldIndex(const QString &field) const
{
    // Names match without regard to case; the first match wins, -1 when none does.
    for (int i = 0; i < m_fields.size(); ++i) {
        if (m_fields[i].name.compare(field, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool Dataset::canFetchMore() const
{
    // Only a filtered Keyset view starts uncounted; the other plans know every row once open.
    return isOpen() && !m_counted;
}

void Dataset::fetchMore()
{
    if (!canFetchMore())
        return;
    // Reads the page holding the first unknown position; its cached copy may be short or padded,
    // so it is removed before the read.
    const int page = pageOf(m_storeKnown);
    m_pages.remove(page);
    const QVector<Row> rows = readPage(page);
    // Learning the count before caching lets cachePage pad to the new count instead of the old
    // one.
    learnPage(page, int(rows.size()));
    cachePage(page, rows);
}

void Dataset::fetchAll()
{
    // Counts the rest through countStore instead of reading every page.
    if (canFetchMore())
        countStore();
}

void Dataset::requireOpen() const
{
    if (!isOpen())
        throw Error(QStringLiteral("数据集“%1”没有打开。").arg(m_name));
}

void Dataset::requireCurrent() const
{
    requireOpen();
    // m_current is -1 whenever the dataset holds no row.
    if (m_current < 0)
        throw Error(QStringLiteral("数据集“%1”没有当前记录。").arg(m_name));
}

void Dataset::setState(State state)
{
    // Signals only on a real change.
    if (m_state == state)
        return;
    m_state = state;
    Q_EMIT stateChanged(state);
}

// ---- moving ----

void Dataset::setCurrentRow(int row)
{
    requireOpen();
    // Rows past the known ones are fetched first, so a jump to a late row in an uncounted view
    // still lands there.
    while (row >= rowCount() && canFetchMore())
        fetchMore();
    if (rowCount() == 0)
        return;
    // The row is clamped, so a position past the end goes to the last row; an empty dataset
    // changes nothing.
    row = std::clamp(row, 0, rowCount() - 1);
    if (row == m_current)
        return;
    // The lines go first: if one is refused, this row stays current.
    postDetails();
    // The current row's own edit is stored after its lines; a refusal there also leaves the
    // current row where it was.
    if (isEditing())
        post();
    m_current = row;
    Q_EMIT currentChanged(m_current);
    notifyDetails();
}

void Dataset::first()
{
    setCurrentRow(0);
}

void Dataset::next()
{
    requireOpen();
    // At the last known row one more page is fetched; if none comes, the current row stays put.
    if (m_current + 1 >= rowCount())
        fetchMore();
    if (m_current + 1 < rowCount())
        setCurrentRow(m_current + 1);
}

void Dataset::last()
{
    requireOpen();
    // Counts every stored row first, so the last row is the real last one, or a local row after
    // them.
    fetchAll();
    setCurrentRow(rowCount() - 1);
}

bool Dataset::locate(const QString &field, const QVariant &value)
{
    requireOpen();
    const int column = fieldIndex(field);
    if (column < 0)
        throw Error(QStringLiteral("数据集“%1”中没有字段“%2”。").arg(m_name, field));
    // The value takes the field's kind, so the text "12" finds the integer 12 and an empty value
    // finds a null.
    const QVariant wanted = converted(m_fields[column], value);
    const auto matches = [&](const Row &row) {
        return sameValue(row.values[column], wanted);
    };
    int found = -1;
    if (m_paging == Paging::All) {
        // Everything is in memory under All, so the rows are scanned in place.
        for (int row = 0; row < m_storeKnown && found < 0; ++row) {
            if (matches(rowAt(row)))
                found = row;
        }
    } else {
        // The store finds the row; its place follows from the order.
        QVariantMap params = m_params;
        params.insert(QStringLiteral("__value"), Database::toStore(m_fields[column], wanted));
        params.insert(QStringLiteral("__max"), m_maxKey);
        // "= null" matches nothing in SQL, so a null value is searched with "is null".
        const QString test = wanted.isNull() ? QStringLiteral("is null") : QStringLiteral("= :__value");
        if (m_paging == Paging::Keys) {
            QSqlQuery q = run(QStringLiteral("select %1 from (%2) where %3 %4")
                                  .arg(kKeyColumn, m_base, Database::quoted(m_fields[column].name), test), params);
            QSet<qint64> keys;
            while (m_database.next(q))
                keys.insert(q.value(0).toLongLong());
            // The store's matches carry no order, so the first key in the view's own order wins.
            for (int row = 0; row < m_keys.size() && found < 0 && !keys.isEmpty(); ++row) {
                if (keys.contains(m_keys[row]))
                    found = row;
            }
        } else {
            const QString direction = m_descending ? QStringLiteral("desc") : QStringLiteral("asc");
            // The first match in the view's key order, pinned like the pages; its position is the
            // number of pinned rows whose keys come before it.
            QSqlQuery q = run(QStringLiteral("select %1 from (%2) where %1 <= :__max and %3 %4 order by %1 %5 limit 1")
                                  .arg(kKeyColumn, m_base, Database::quoted(m_fields[column].name), test, direction),
                              params);
            if (m_database.next(q)) {
                params.insert(QStringLiteral("__key"), q.value(0).toLongLong());
                QSqlQuery place = run(QStringLiteral("select count(*) from (%1) where %2 <= :__max and %2 %3 :__key")
                                          .arg(m_base, kKeyColumn, m_descending ? QStringLiteral(">") : QStringLiteral("<")),
                                      params);
                found = m_database.next(place) ? place.value(0).toInt() : -1;
            }
        }
    }
    // Local rows are searched last, since they sit after every stored row.
    if (found < 0) {
        for (int i = 0; i < m_local.size() && found < 0; ++i) {
            if (matches(m_local[i]))
                found = m_storeKnown + i;
        }
    }
    if (found < 0)
        return false;
    // The found position may lie past the rows fetched so far in an uncounted view.
    while (found >= rowCount() && canFetchMore())
        fetchMore();
    setCurrentRow(found);
    // setCurrentRow clamps, so false also comes back when the position cannot be reached.
    return m_current == found;
}

// ---- values ----

QVariant Dataset::value(int row, int column) const
{
    // Out-of-range rows or columns, an unknown field or no current row give an invalid QVariant
    // instead of an error.
    if (row < 0 || row >= rowCount() || column < 0 || column >= m_fields.size())
        return QVariant();
    return rowAt(row).values.value(column);
}

QVariant Dataset::value(const QString &field) const
{
    return value(m_current, fieldIndex(field));
}

void Dataset::setValue(const QString &field, const QVariant &value)
{
    requireOpen();
    const int column = fieldIndex(field);
    if (column < 0)
        throw Error(QStringLiteral("数据集“%1”中没有字段“%2”。").arg(m_name, field));
    setValue(column, value);
}

// Null or invalid input becomes false for yes/no fields and null for the rest.
QVariant Dataset::converted(const ColumnDef &column, const QVariant &value) const
{
    // Yes/no is never empty: an empty value is "no".
    if (!value.isValid() || value.isNull())
        return column.kind == ColumnKind::Boolean ? QVariant(false) : QVariant();
    const bool isText = value.metaType() == QMetaType::fromType<QString>();
    const QString text = isText ? value.toString() : QString();
    if (column.kind == ColumnKind::Text || column.kind == ColumnKind::Picture) {
        if (column.kind == ColumnKind::Picture)
            return value.toByteArray();
        const QString s = value.toString();
        // A width of 0 means no limit; the length is counted in QString characters.
        if (column.width > 0 && s.size() > column.width)
            throw Error(QStringLiteral("“%1”最多只能输入%2个字符。").arg(column.name).arg(column.width));
        return s;
    }
    // Blank text in a non-text field means empty, not an error.
    if (isText && text.trimmed().isEmpty())
        return column.kind == ColumnKind::Boolean ? QVariant(false) : QVariant();
    const QString invalid = QStringLiteral("“%1”不是“%2”的有效值。").arg(isText ? text : value.toString(), column.name);
    switch (column.kind) {
    case ColumnKind::Boolean:
        // Text must read "True" or "False" in any case; other values go through QVariant's own
        // bool conversion.
        if (isText) {
            if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
                return true;
            if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
                return false;
            throw Error(invalid);
        }
        return value.toBool();
    case ColumnKind::Currency: {
        if (value.metaType() == QMetaType::fromType<Money>())
            return value;
        if (isText) {
            if (const auto c = Money::parse(text))
                return QVariant::fromValue(*c);
            throw Error(invalid);
        }
        if (!std::isfinite(value.toDouble()))
            throw Error(invalid);
        // A plain finite number is read as an amount in yuan.
        return QVariant::fromValue(Money::fromYuan(value.toDouble()));
    }
    case ColumnKind::Date: {
        if (value.metaType() == QMetaType::fromType<QDate>())
            return value;
        if (value.metaType() == QMetaType::fromType<QDateTime>())
            return value.toDateTime().date();
        // Only the first ten characters are read as an ISO date, so a trailing time part is
        // ignored.
        const QDate d = QDate::fromString(text.trimmed().left(10), Qt::ISODate);
        if (!d.isValid())
            throw Error(invalid);
        return d;
    }
    case ColumnKind::Double: {
        bool ok = true;
        const double d = isText ? text.trimmed().toDouble(&ok) : value.toDouble(&ok);
        // "nan" and "inf" read as numbers but are none: no sum or print can use them.
        if (!ok || !std::isfinite(d))
            throw Error(invalid);
        return d;
    }
    case ColumnKind::Integer:
    case ColumnKind::AutoKey: {
        bool ok = true;
        const qlonglong n = isText ? text.trimmed().toLongLong(&ok) : value.toLongLong(&ok);
        if (!ok)
            throw Error(invalid);
        return n;
    }
    default:
        return value;
    }
}

void Dataset::setValue(int column, const QVariant &value)
{
    requireOpen();
    // Converts before anything else, so a refused value leaves the row and the state as they were.
    const QVariant newValue = converted(m_fields.at(column), value);
    // A Browse row first enters Edit, which keeps the values to compare and to cancel back to.
    if (m_state == State::Browse)
        edit();
    rowAt(m_current).values[column] = newValue;
    Q_EMIT rowChanged(m_current, column);

    // Reactions are found by lower-cased name, matching how onFieldChange stores them, and run
    // only after the new value is in place.
    const auto reactions = m_reactions.value(m_fields[column].name.toLower());
    if (reactions.isEmpty())
        return;
    if (m_reactionDepth >= kMaxReactionDepth)
        throw Error(QStringLiteral("字段“%1”的联动计算没有终止。").arg(m_fields[column].name));
    ++m_reactionDepth;
    // The depth is lowered on both paths, so a refused reaction does not leave a count that blocks
    // later ones.
    try {
        for (const Reaction &reaction : reactions)
            reaction();
    } catch (...) {
        --m_reactionDepth;
        throw;
    }
    --m_reactionDepth;
}

// ---- editing ----

void Dataset::edit()
{
    requireOpen();
    if (isEditing())
        return;
    // Editing an empty dataset starts a new row instead.
    if (rowCount() == 0) {
        append();
        return;
    }
    // The snapshot serves cancel() to restore and updateRow() to find the changed columns.
    m_beforeEdit = rowAt(m_current).values;
    setState(State::Edit);
}

void Dataset::append()
{
    requireOpen();
    // Pending lines and the current edit are stored first; a refusal stops the append before any
    // row is added.
    postDetails();
    if (isEditing())
        post();
    // The new row goes after the rows known so far; rows fetched later go
    // before it, so a million headers need not be read to add one.
    Row row;
    row.values.resize(m_fields.size());
    for (int i = 0; i < m_fields.size(); ++i) {
        // Yes/no fields start as false, matching what converted() makes of an empty value.
        if (m_fields[i].kind == ColumnKind::Boolean)
            row.values[i] = false;
    }
    // The master's key goes in before anything else, so a new line belongs to
    // the current header from the moment it exists.
    if (m_master) {
        const int column = fieldIndex(m_masterField);
        if (column >= 0)
            row.values[column] = m_master->value(m_masterField);
    }
    // The new row is the last position, one past the known rows and any earlier local ones.
    const int at = rowCount();
    Q_EMIT rowsAboutToBeInserted(at, at);
    m_local.append(row);
    Q_EMIT rowsInserted(at, at);
    m_current = at;
    // The state is Insert before new-record reactions run, so their setValue calls do not start an
    // edit.
    setState(State::Insert);
    Q_EMIT currentChanged(m_current);
    notifyDetails();
    for (const Reaction &reaction : std::as_const(m_newRecordReactions))
        reaction();
}

void Dataset::post()
{
    requireOpen();
    if (!isEditing())
        return;
    // A read-only dataset throws here, also when a move tries to store its edit.
    if (m_table.isEmpty())
        throw Error(QStringLiteral("数据集“%1”是只读的。").arg(m_name));
    // A new line whose master key is still null belongs to a header that has no key yet.
    if (m_master && m_state == State::Insert) {
        const int column = fieldIndex(m_masterField);
        if (column >= 0 && rowAt(m_current).values[column].isNull()) {
            // A line begun under a header that is not stored yet: store the
            // header first, which hands this line its key.
            if (m_master->m_state != State::Insert)
                throw Error(QStringLiteral("没有可以归属的主记录，这一行不能保存。"));
            // The master's post runs adoptMasterKey on this dataset, which fills the null key on
            // this row.
            m_master->post();
            // When the master's post has left this dataset no longer editing, nothing is left to
            // store.
            if (!isEditing())
                return;
        }
    }
    // Before-post reactions may still change values or throw, so the row reference is taken only
    // after they run.
    for (const Reaction &reaction : std::as_const(m_beforePostReactions))
        reaction();
    Row &row = rowAt(m_current);
    const bool inserting = m_state == State::Insert;
    // If the write throws, the state and the row stay as they were, so the user can correct and
    // post again.
    if (inserting)
        insertRow(row);
    else
        updateRow(row);
    m_beforeEdit.clear();
    // Reading the row back shows what the store made of it: the new key, defaults and converted
    // values.
    reload(row);
    // Browse comes before the details adopt the key, so a detail's own post finds the master
    // stored.
    setState(State::Browse);
    if (inserting) {
        for (Dataset *detail : std::as_const(m_details))
            detail->adoptMasterKey();
    }
    // Column -1 tells views the whole row changed.
    Q_EMIT rowChanged(m_current, -1);
    notifyDetails();
}

void Dataset::insertRow(Row &row)
{
    QStringList names, marks;
    QVariantList values;
    for (int i = 0; i < m_fields.size(); ++i) {
        const QVariant stored = Database::toStore(m_fields[i], row.values[i]);
        // AutoKey and null columns are left out, so the store fills in the rowid and column
        // defaults; a row with nothing set uses "default values".
        if (m_fields[i].kind == ColumnKind::AutoKey || stored.isNull())
            continue;
        names.append(Database::quoted(m_fields[i].name));
        marks.append(QStringLiteral("?"));
        values.append(stored);
    }
    const QString sql = names.isEmpty()
        ? QStringLiteral("insert into %1 default values").arg(Database::quoted(m_table))
        : QStringLiteral("insert into %1 (%2) values (%3)")
              .arg(Database::quoted(m_table), names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    QSqlQuery q = m_database.prepare(sql);
    for (const QVariant &v : std::as_const(values))
        q.addBindValue(v);
    m_database.exec(q);
    // For a table with a rowid, the last insert id is the new row's rowid, which reload and later
    // updates use.
    row.key = q.lastInsertId().toLongLong();
}

void Dataset::updateRow(const Row &row)
{
    QStringList sets;
    QVariantList values;
    for (int i = 0; i < m_fields.size(); ++i) {
        // Only columns that differ from the snapshot are written, so a column another copy changed
        // meanwhile is not overwritten with the old value.
        if (sameValue(m_beforeEdit.value(i), row.values[i]))
            continue;
        sets.append(Database::quoted(m_fields[i].name) + QStringLiteral("=?"));
        values.append(Database::toStore(m_fields[i], row.values[i]));
    }
    // No changed column means no statement at all.
    if (sets.isEmpty())
        return;
    QSqlQuery q = m_database.prepare(QStringLiteral("update %1 set %2 where rowid=?")
                                         .arg(Database::quoted(m_table), sets.join(QLatin1Char(','))));
    for (const QVariant &v : std::as_const(values))
        q.addBindValue(v);
    q.addBindValue(*row.key);
    m_database.exec(q);
    // No row touched means the rowid no longer exists in the table.
    if (q.numRowsAffected() == 0)
        throw Error(QStringLiteral("这笔记录已被其他用户删除，无法保存修改。"));
}

bool Dataset::reload(Row &row)
{
    // A local row never stored has nothing to read back, which callers learn from false.
    if (!row.key)
        return false;
    const QVector<Row> fresh = readKeys({*row.key});
    // readKeys always returns one row per key; for a deleted row its values are all empty.
    row.values = fresh.first().values;
    return true;
}

void Dataset::cancel()
{
    // Outside Edit and Insert nothing happens.
    if (m_state == State::Edit) {
        rowAt(m_current).values = m_beforeEdit;
        m_beforeEdit.clear();
        setState(State::Browse);
        Q_EMIT rowChanged(m_current, -1);
    } else if (m_state == State::Insert) {
        const int row = m_current;
        Q_EMIT rowAboutToBeRemoved(row);
        // An inserting row is always a local row, at or past m_storeKnown.
        m_local.remove(row - m_storeKnown);
        Q_EMIT rowRemoved(row);
        // The current row stays at the same place, or moves to the new last row; -1 when none is
        // left.
        m_current = rowCount() == 0 ? -1 : std::min(row, rowCount() - 1);
        setState(State::Browse);
        Q_EMIT currentChanged(m_current);
        notifyDetails();
    }
}

void Dataset::remove()
{
    requireCurrent();
    // A row not stored yet is only cancelled; nothing is deleted in the store.
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    if (m_table.isEmpty())
        throw Error(QStringLiteral("数据集“%1”是只读的。").arg(m_name));
    // Pending lines are stored before their header is deleted.
    postDetails();
    const int row = m_current;
    const std::optional<qint64> key = rowAt(row).key;
    // A local row posted earlier has a key and is deleted from the store too.
    if (key) {
        QSqlQuery q = m_database.prepare(QStringLiteral("delete from %1 where rowid=?").arg(Database::quoted(m_table)));
        q.addBindValue(*key);
        m_database.exec(q);
    }
    // An unposted edit of the row being deleted is dropped.
    m_beforeEdit.clear();
    setState(State::Browse);
    Q_EMIT rowAboutToBeRemoved(row);
    // Local rows leave only m_local, and the known count stays.
    if (row >= m_storeKnown) {
        m_local.remove(row - m_storeKnown);
    } else {
        // The rows after it move up one place: their pages are read again.
        if (m_paging == Paging::Keys)
            m_keys.remove(row);
        // Under All no page is ever read from the store again, so the cached rows are rebuilt
        // without the removed one.
        if (m_paging == Paging::All) {
            QVector<Row> rows;
            for (int i = 0; i < m_storeKnown; ++i)
                rows.append(rowAt(i));
            rows.remove(row);
            m_pages.clear();
            for (int page = 0; page * kPageSize < rows.size(); ++page)
                m_pages.insert(page, rows.mid(page * kPageSize, kPageSize));
        } else {
            // Keyset and Keys pages from the row's page onward are read again.
            dropPagesFrom(pageOf(row));
        }
        --m_storeKnown;
    }
    Q_EMIT rowRemoved(row);
    // If the removed row was the last one known, one more page may bring the next row.
    if (row >= rowCount() && canFetchMore())
        fetchMore();
    m_current = rowCount() == 0 ? -1 : std::min(row, rowCount() - 1);
    Q_EMIT currentChanged(m_current);
    notifyDetails();
}

void Dataset::save()
{
    requireOpen();
    post();
    // Reads the current row again even when nothing was posted, so changes other copies stored
    // show up.
    if (m_current >= 0 && reload(rowAt(m_current)))
        Q_EMIT rowChanged(m_current, -1);
}

void Dataset::onFieldChange(const QString &field, Reaction reaction)
{
    // Reactions are added, never replaced; several on one field run in the order they were added.
    m_reactions[field.toLower()].append(std::move(reaction));
}

void Dataset::onNewRecord(Reaction reaction)
{
    m_newRecordReactions.append(std::move(reaction));
}

void Dataset::onBeforePost(Reaction reaction)
{
    m_beforePostReactions.append(std::move(reaction));
}

// ---- sorting ----

void Dataset::sort(const QString &field, Qt::SortOrder order)
{
    requireOpen();
    const int column = fieldIndex(field);
    if (column < 0)
        throw Error(QStringLiteral("数据集“%1”中没有字段“%2”。").arg(m_name, field));
    // Pending lines and the current edit are stored first; a refusal leaves the order as it was.
    postDetails();
    if (isEditing())
        post();
    const QString direction = order == Qt::AscendingOrder ? QStringLiteral("asc") : QStringLiteral("desc");
    // Under All the sort is done in memory over the stored rows; local rows keep their places
    // after them.
    if (m_paging == Paging::All) {
        QVector<Row> rows;
        for (int i = 0; i < m_storeKnown; ++i)
            rows.append(rowAt(i));
        const int current = m_current;
        QVector<int> places(rows.size());
        std::iota(places.begin(), places.end(), 0);
        // The stable sort keeps equal values in their present order; nulls sort first ascending
        // and last descending.
        std::stable_sort(places.begin(), places.end(), [&](int a, int b) {
            const int c = compareValues(rows[a].values[column], rows[b].values[column]);
            return order == Qt::AscendingOrder ? c < 0 : c > 0;
        });
        resetRows([&] {
            m_pages.clear();
            QVector<Row> sorted;
            for (int place : std::as_const(places))
                sorted.append(rows[place]);
            for (int page = 0; page * kPageSize < sorted.size(); ++page)
                m_pages.insert(page, sorted.mid(page * kPageSize, kPageSize));
            // The current row follows its row to the new place; a current local row keeps its
            // position.
            if (current >= 0 && current < m_storeKnown)
                m_current = int(places.indexOf(current));
            m_sortColumn = column;
            m_sortOrder = order;
        });
        Q_EMIT currentChanged(m_current);
        return;
    }
    // The store orders the keys (ties in the query's own order, then by key),
    // and the rows are read page by page as before: nothing is sorted in memory.
    const std::optional<qint64> currentKey = m_current >= 0 ? rowAt(m_current).key : std::nullopt;
    QString ties = m_order.isEmpty() ? kKeyColumn : m_order + QStringLiteral(", ") + kKeyColumn;
    // A Keyset view with no order clause but read descending keeps descending keys for ties.
    if (m_paging == Paging::Keyset && m_order.isEmpty() && m_descending)
        ties = kKeyColumn + QStringLiteral(" desc");
    QVariantMap params = m_params;
    QString source = m_base;
    if (m_paging == Paging::Keyset) {
        // Only the rows this view holds: those stored before it opened and its own.
        QStringList own;
        for (int i = 0; i < m_local.size(); ++i) {
            if (m_local[i].key) {
                own.append(QStringLiteral(":__own%1").arg(i));
                params.insert(QStringLiteral("__own%1").arg(i), *m_local[i].key);
            }
        }
        params.insert(QStringLiteral("__max"), m_maxKey);
        // Rows this view has stored since it opened lie above the pinned bound, so their keys are
        // added by name.
        source = QStringLiteral("select * from (%1) where %2 <= :__max%3")
                     .arg(m_base, kKeyColumn,
                          own.isEmpty() ? QString() : QStringLiteral(" or %1 in (%2)").arg(kKeyColumn, own.join(QLatin1Char(','))));
    }
    // A whole table is ordered by walking an index on the column, made the first
    // time a large table is sorted by it. A filtered view is ordered after its
    // rows are found ("+" keeps the store from walking the index and testing
    // every row it meets, which costs more than sorting what the filter keeps).
    QString sortTerm = Database::quoted(m_fields[column].name);
    if (!readsWholeTable())
        sortTerm.prepend(QLatin1Char('+'));
    else if (m_storeKnown >= kIndexedSortRows && m_fields[column].kind != ColumnKind::Picture)
        m_database.ensureOrderIndex(m_table, m_fields[column].name);
    QSqlQuery q = run(QStringLiteral("select %1 from (%2) order by %3 %4, %5")
                          .arg(kKeyColumn, source, sortTerm, direction, ties),
                      params);
    QVector<qint64> keys;
    while (m_database.next(q))
        keys.append(q.value(0).toLongLong());
    resetRows([&] {
        // From here the view pages by key whatever its earlier plan, and every row is counted.
        m_paging = Paging::Keys;
        m_keys = keys;
        m_pages.clear();
        m_recent.clear();
        // The local rows with keys are now in the key list; the local list is emptied.
        m_local.clear();
        m_storeKnown = int(m_keys.size());
        m_counted = true;
        // A current key missing from the result gives -1; with no current key the first row
        // becomes current.
        m_current = currentKey ? int(m_keys.indexOf(*currentKey)) : (m_keys.isEmpty() ? -1 : 0);
        m_sortColumn = column;
        m_sortOrder = order;
    });
    Q_EMIT currentChanged(m_current);
}

} // namespace vexa
