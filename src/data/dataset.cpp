#include "dataset.h"

#include "money.h"
#include "database.h"
#include "error.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>
#include <QSqlRecord>

#include <algorithm>

namespace vexa {

namespace {

// "select * from TABLE ..." (any spacing): the queries whose rows can be written back.
const QRegularExpression &editableQuery()
{
    static const QRegularExpression re(QStringLiteral("^\\s*select\\s+\\*\\s+from\\s+(\"[^\"]+\"|[^\\s\"]+)"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

const QString kKeyColumn = QStringLiteral("__key");
constexpr int kMaxReactionDepth = 64;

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

} // namespace

Dataset::Dataset(Database &database, const QString &name, const QString &sql, QObject *parent)
    : QObject(parent), m_database(database), m_name(name)
{
    setSql(sql);
}

Dataset::~Dataset() = default;

void Dataset::setSql(const QString &sql)
{
    close();
    m_sql = sql;
    const QRegularExpressionMatch m = editableQuery().match(sql);
    m_table = m.hasMatch() ? m.captured(1).remove(QLatin1Char('"')) : QString();
}

void Dataset::setParam(const QString &name, const QVariant &value)
{
    m_params.insert(name, value);
}

void Dataset::setMaster(Dataset *master, const QString &keyField)
{
    m_master = master;
    m_masterField = keyField;
    connect(master, &Dataset::currentChanged, this, &Dataset::followMaster);
    connect(master, &Dataset::wasReset, this, &Dataset::followMaster);
    connect(master, &Dataset::rowChanged, this, [this](int row, int column) {
        if (row == m_master->currentRow()
            && (column < 0 || column == m_master->fieldIndex(m_masterField)))
            followMaster();
    });
}

void Dataset::followMaster()
{
    const QVariant key = m_master->value(m_masterField);
    if (!isOpen()) {
        setParam(m_masterField, key);
        return;
    }
    const QVariant followed = m_params.value(m_masterField);
    if (followed.isNull() == key.isNull() && compareValues(followed, key) == 0)
        return;
    // A line being typed is posted before the lines of another header replace it.
    if (isEditing())
        post();
    setParam(m_masterField, key);
    refresh();
}

QString Dataset::keyedSql() const
{
    if (m_table.isEmpty())
        return m_sql;
    QString sql = m_sql;
    const QRegularExpressionMatch m = editableQuery().match(sql);
    const qsizetype star = sql.indexOf(QLatin1Char('*'), m.capturedStart(0));
    return sql.replace(star, 1, QStringLiteral("rowid as %1, *").arg(kKeyColumn));
}

void Dataset::open()
{
    if (isOpen())
        return;
    if (m_master)
        setParam(m_masterField, m_master->value(m_masterField));
    auto cursor = std::make_unique<QSqlQuery>(m_database.prepare(keyedSql()));
    for (auto it = m_params.cbegin(); it != m_params.cend(); ++it)
        cursor->bindValue(QLatin1Char(':') + it.key(), it.value());
    m_database.exec(*cursor);

    const QSqlRecord record = cursor->record();
    const QList<ColumnDef> declared = m_table.isEmpty() ? QList<ColumnDef>() : m_database.columns(m_table);
    QVector<ColumnDef> fields;
    const int first = m_table.isEmpty() ? 0 : 1;
    for (int i = first; i < record.count(); ++i) {
        const QString fieldName = record.fieldName(i);
        auto it = std::find_if(declared.begin(), declared.end(), [&](const ColumnDef &c) {
            return c.name.compare(fieldName, Qt::CaseInsensitive) == 0;
        });
        fields.append(it != declared.end() ? *it : ColumnDef{fieldName, ColumnKind::Text, 0});
    }
    resetRows([&] {
        m_fields = fields;
        m_rows.clear();
        m_cursor = std::move(cursor);
        m_atEnd = false;
        m_state = State::Browse;
        fetch(kPageSize);
        m_current = m_rows.isEmpty() ? -1 : 0;
    });
    Q_EMIT stateChanged(m_state);
    Q_EMIT currentChanged(m_current);
}

void Dataset::close()
{
    if (!isOpen())
        return;
    resetRows([&] {
        m_cursor.reset();
        m_rows.clear();
        m_fields.clear();
        m_beforeEdit.clear();
        m_atEnd = true;
        m_current = -1;
        m_state = State::Inactive;
        m_sortColumn = -1;
    });
    Q_EMIT stateChanged(m_state);
    Q_EMIT currentChanged(m_current);
}

void Dataset::refresh()
{
    close();
    open();
}

void Dataset::resetRows(const std::function<void()> &change)
{
    Q_EMIT aboutToReset();
    m_resetting = true;
    change();
    m_resetting = false;
    Q_EMIT wasReset();
}

int Dataset::fieldIndex(const QString &field) const
{
    for (int i = 0; i < m_fields.size(); ++i) {
        if (m_fields[i].name.compare(field, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool Dataset::canFetchMore() const
{
    return isOpen() && !m_atEnd;
}

void Dataset::fetch(int count)
{
    if (!m_cursor || m_atEnd)
        return;
    const int offset = m_table.isEmpty() ? 0 : 1;
    QVector<Row> page;
    while (count-- > 0) {
        if (!m_cursor->next()) {
            m_atEnd = true;
            m_cursor.reset();
            break;
        }
        Row row;
        row.values.resize(m_fields.size());
        for (int i = 0; i < m_fields.size(); ++i)
            row.values[i] = Database::fromStore(m_fields[i].kind, m_cursor->value(i + offset));
        if (offset)
            row.key = m_cursor->value(0).toLongLong();
        page.append(std::move(row));
    }
    if (page.isEmpty())
        return;
    // A pending insert stays the last row, after everything fetched.
    const bool pendingInsert = m_state == State::Insert;
    const int at = pendingInsert ? int(m_rows.size()) - 1 : int(m_rows.size());
    // The first page of an open belongs to its reset and is not announced on its own.
    if (!m_resetting)
        Q_EMIT rowsAboutToBeInserted(at, at + int(page.size()) - 1);
    m_rows.insert(at, page.size(), Row());
    std::move(page.begin(), page.end(), m_rows.begin() + at);
    if (pendingInsert)
        m_current = int(m_rows.size()) - 1;
    if (!m_resetting)
        Q_EMIT rowsInserted(at, at + int(page.size()) - 1);
}

void Dataset::fetchMore()
{
    fetch(kPageSize);
}

void Dataset::fetchAll()
{
    while (canFetchMore())
        fetch(kPageSize * 16);
}

bool Dataset::isEmpty() const
{
    return m_rows.isEmpty();
}

void Dataset::requireOpen() const
{
    if (!isOpen())
        throw Error(QStringLiteral("数据集“%1”没有打开。").arg(m_name));
}

void Dataset::requireCurrent() const
{
    requireOpen();
    if (m_current < 0)
        throw Error(QStringLiteral("数据集“%1”没有当前记录。").arg(m_name));
}

void Dataset::setState(State state)
{
    if (m_state == state)
        return;
    m_state = state;
    Q_EMIT stateChanged(state);
}

void Dataset::setCurrentRow(int row)
{
    requireOpen();
    if (row >= m_rows.size())
        fetch(row - int(m_rows.size()) + 1);
    if (m_rows.isEmpty())
        return;
    row = std::clamp(row, 0, int(m_rows.size()) - 1);
    if (row == m_current)
        return;
    if (isEditing())
        post();
    m_current = row;
    Q_EMIT currentChanged(m_current);
}

void Dataset::first()
{
    setCurrentRow(0);
}

void Dataset::next()
{
    requireOpen();
    if (m_current + 1 >= m_rows.size())
        fetchMore();
    if (m_current + 1 < m_rows.size())
        setCurrentRow(m_current + 1);
}

void Dataset::last()
{
    fetchAll();
    setCurrentRow(int(m_rows.size()) - 1);
}

bool Dataset::locate(const QString &field, const QVariant &value)
{
    requireOpen();
    const int column = fieldIndex(field);
    if (column < 0)
        throw Error(QStringLiteral("数据集“%1”中没有字段“%2”。").arg(m_name, field));
    const QVariant wanted = converted(m_fields[column], value);
    for (int row = 0;; ++row) {
        if (row >= m_rows.size()) {
            if (!canFetchMore())
                return false;
            fetchMore();
            continue;
        }
        if (compareValues(m_rows[row].values[column], wanted) == 0
            && m_rows[row].values[column].isNull() == wanted.isNull()) {
            setCurrentRow(row);
            return true;
        }
    }
}

QVariant Dataset::value(int row, int column) const
{
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_fields.size())
        return QVariant();
    return m_rows[row].values[column];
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

QVariant Dataset::converted(const ColumnDef &column, const QVariant &value) const
{
    if (!value.isValid() || value.isNull())
        return QVariant();
    const bool isText = value.metaType() == QMetaType::fromType<QString>();
    const QString text = isText ? value.toString() : QString();
    if (column.kind == ColumnKind::Text || column.kind == ColumnKind::Picture) {
        if (column.kind == ColumnKind::Picture)
            return value.toByteArray();
        const QString s = value.toString();
        if (column.width > 0 && s.size() > column.width)
            throw Error(QStringLiteral("“%1”最多只能输入%2个字符。").arg(column.name).arg(column.width));
        return s;
    }
    if (isText && text.trimmed().isEmpty())
        return QVariant();
    const QString invalid = QStringLiteral("“%1”不是“%2”的有效值。").arg(text, column.name);
    switch (column.kind) {
    case ColumnKind::Boolean:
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
        return QVariant::fromValue(Money::fromYuan(value.toDouble()));
    }
    case ColumnKind::Date: {
        if (value.metaType() == QMetaType::fromType<QDate>())
            return value;
        if (value.metaType() == QMetaType::fromType<QDateTime>())
            return value.toDateTime().date();
        const QDate d = QDate::fromString(text.trimmed().left(10), Qt::ISODate);
        if (!d.isValid())
            throw Error(invalid);
        return d;
    }
    case ColumnKind::Double: {
        bool ok = true;
        const double d = isText ? text.trimmed().toDouble(&ok) : value.toDouble(&ok);
        if (!ok)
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
    const QVariant newValue = converted(m_fields.at(column), value);
    if (m_state == State::Browse)
        edit();
    m_rows[m_current].values[column] = newValue;
    Q_EMIT rowChanged(m_current, column);

    const auto reactions = m_reactions.value(m_fields[column].name.toLower());
    if (reactions.isEmpty())
        return;
    if (m_reactionDepth >= kMaxReactionDepth)
        throw Error(QStringLiteral("字段“%1”的联动计算没有终止。").arg(m_fields[column].name));
    ++m_reactionDepth;
    try {
        for (const Reaction &reaction : reactions)
            reaction();
    } catch (...) {
        --m_reactionDepth;
        throw;
    }
    --m_reactionDepth;
}

void Dataset::edit()
{
    requireOpen();
    if (isEditing())
        return;
    // Editing an empty dataset starts a new row instead.
    if (m_rows.isEmpty()) {
        append();
        return;
    }
    m_beforeEdit = m_rows[m_current].values;
    setState(State::Edit);
}

void Dataset::append()
{
    requireOpen();
    if (isEditing())
        post();
    // Rows fetched later go before the new row, so a million headers need not
    // be read to add one.
    Row row;
    row.values.resize(m_fields.size());
    const int at = int(m_rows.size());
    Q_EMIT rowsAboutToBeInserted(at, at);
    m_rows.append(row);
    Q_EMIT rowsInserted(at, at);
    m_current = at;
    setState(State::Insert);
    Q_EMIT currentChanged(m_current);
    // The master's key goes in before anything else, so a new line belongs to
    // the current header from the moment it exists.
    if (m_master) {
        const int column = fieldIndex(m_masterField);
        if (column >= 0) {
            m_rows[at].values[column] = m_master->value(m_masterField);
            Q_EMIT rowChanged(at, column);
        }
    }
    for (const Reaction &reaction : std::as_const(m_newRecordReactions))
        reaction();
}

void Dataset::post()
{
    requireOpen();
    if (!isEditing())
        return;
    if (m_table.isEmpty())
        throw Error(QStringLiteral("数据集“%1”是只读的。").arg(m_name));
    for (const Reaction &reaction : std::as_const(m_beforePostReactions))
        reaction();
    Row &row = m_rows[m_current];
    if (m_state == State::Insert)
        insertRow(row);
    else
        updateRow(row);
    m_beforeEdit.clear();
    setState(State::Browse);
    reread(m_current);
}

void Dataset::insertRow(Row &row)
{
    QStringList names, marks;
    QVariantList values;
    for (int i = 0; i < m_fields.size(); ++i) {
        if (m_fields[i].kind == ColumnKind::AutoKey || row.values[i].isNull())
            continue;
        names.append(Database::quoted(m_fields[i].name));
        marks.append(QStringLiteral("?"));
        values.append(Database::toStore(m_fields[i], row.values[i]));
    }
    const QString sql = names.isEmpty()
        ? QStringLiteral("insert into %1 default values").arg(Database::quoted(m_table))
        : QStringLiteral("insert into %1 (%2) values (%3)")
              .arg(Database::quoted(m_table), names.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    QSqlQuery q = m_database.prepare(sql);
    for (const QVariant &v : std::as_const(values))
        q.addBindValue(v);
    m_database.exec(q);
    row.key = q.lastInsertId().toLongLong();
}

void Dataset::updateRow(const Row &row)
{
    QStringList sets;
    QVariantList values;
    for (int i = 0; i < m_fields.size(); ++i) {
        const QVariant &before = m_beforeEdit.value(i);
        const QVariant &now = row.values[i];
        if (before.isNull() == now.isNull() && compareValues(before, now) == 0)
            continue;
        sets.append(Database::quoted(m_fields[i].name) + QStringLiteral("=?"));
        values.append(Database::toStore(m_fields[i], now));
    }
    if (sets.isEmpty())
        return;
    QSqlQuery q = m_database.prepare(QStringLiteral("update %1 set %2 where rowid=?")
                                         .arg(Database::quoted(m_table), sets.join(QLatin1Char(','))));
    for (const QVariant &v : std::as_const(values))
        q.addBindValue(v);
    q.addBindValue(*row.key);
    m_database.exec(q);
    if (q.numRowsAffected() == 0)
        throw Error(QStringLiteral("这笔记录已被其他用户删除，无法保存修改。"));
}

void Dataset::reread(int rowIndex)
{
    Row &row = m_rows[rowIndex];
    if (!row.key)
        return;
    QSqlQuery q = m_database.prepare(QStringLiteral("select * from %1 where rowid=?").arg(Database::quoted(m_table)));
    q.addBindValue(*row.key);
    m_database.exec(q);
    if (!q.next())
        return;
    const QSqlRecord record = q.record();
    for (int i = 0; i < m_fields.size(); ++i)
        row.values[i] = Database::fromStore(m_fields[i].kind, q.value(record.indexOf(m_fields[i].name)));
    Q_EMIT rowChanged(rowIndex, -1);
}

void Dataset::cancel()
{
    if (m_state == State::Edit) {
        m_rows[m_current].values = m_beforeEdit;
        m_beforeEdit.clear();
        setState(State::Browse);
        Q_EMIT rowChanged(m_current, -1);
    } else if (m_state == State::Insert) {
        const int row = m_current;
        Q_EMIT rowAboutToBeRemoved(row);
        m_rows.remove(row);
        Q_EMIT rowRemoved(row);
        m_current = m_rows.isEmpty() ? -1 : std::min(row, int(m_rows.size()) - 1);
        setState(State::Browse);
        Q_EMIT currentChanged(m_current);
    }
}

void Dataset::remove()
{
    requireCurrent();
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    if (m_table.isEmpty())
        throw Error(QStringLiteral("数据集“%1”是只读的。").arg(m_name));
    QSqlQuery q = m_database.prepare(QStringLiteral("delete from %1 where rowid=?").arg(Database::quoted(m_table)));
    q.addBindValue(*m_rows[m_current].key);
    m_database.exec(q);
    const int row = m_current;
    m_beforeEdit.clear();
    setState(State::Browse);
    Q_EMIT rowAboutToBeRemoved(row);
    m_rows.remove(row);
    Q_EMIT rowRemoved(row);
    if (row >= m_rows.size())
        fetchMore();
    m_current = m_rows.isEmpty() ? -1 : std::min(row, int(m_rows.size()) - 1);
    Q_EMIT currentChanged(m_current);
}

void Dataset::save()
{
    requireOpen();
    post();
    if (m_current >= 0)
        reread(m_current);
}

void Dataset::onFieldChange(const QString &field, Reaction reaction)
{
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

void Dataset::sort(const QString &field, Qt::SortOrder order)
{
    requireOpen();
    const int column = fieldIndex(field);
    if (column < 0)
        throw Error(QStringLiteral("数据集“%1”中没有字段“%2”。").arg(m_name, field));
    if (isEditing())
        post();
    fetchAll();
    const std::optional<qint64> currentKey = m_current >= 0 ? m_rows[m_current].key : std::nullopt;
    resetRows([&] {
        std::stable_sort(m_rows.begin(), m_rows.end(), [&](const Row &a, const Row &b) {
            const int c = compareValues(a.values[column], b.values[column]);
            return order == Qt::AscendingOrder ? c < 0 : c > 0;
        });
        m_sortColumn = column;
        m_sortOrder = order;
        if (currentKey) {
            const auto it = std::find_if(m_rows.begin(), m_rows.end(),
                                         [&](const Row &r) { return r.key == currentKey; });
            m_current = int(it - m_rows.begin());
        }
    });
    Q_EMIT currentChanged(m_current);
}

} // namespace vexa
