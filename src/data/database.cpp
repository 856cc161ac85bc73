#include "database.h"

#include "money.h"
#include "error.h"
#include "sqldialect.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QScopeGuard>
#include <QSqlRecord>
#include <QThread>

#include <algorithm>
#include <exception>

namespace vexa {

namespace {

// SQLite's result codes for a lock held by someone else (the low byte: 5 busy,
// 6 locked; 517, a read snapshot another copy has overtaken, is busy too).
bool isLockCode(int code)
{
    return (code & 0xff) == 5 || (code & 0xff) == 6;
}

bool isLockError(const QSqlError &error)
{
    return isLockCode(error.nativeErrorCode().toInt());
}

bool isDamagedCode(int code)
{
    return (code & 0xff) == 11;
}

bool isDamagedError(const QSqlError &error)
{
    return isDamagedCode(error.nativeErrorCode().toInt());
}

QString storeText(const QSqlError &error)
{
    const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    return text.trimmed();
}

QString cannotOpenMessage(const QString &fileName, const QString &why)
{
    return QStringLiteral("无法打开数据库“%1”，请检查该文件及其所在文件夹是否可以读写。（%2）")
        .arg(QDir::toNativeSeparators(fileName), why);
}

QString lockedMessage(const QString &fileName)
{
    return QStringLiteral("数据库“%1”正被其他程序独占使用，请稍后再试。").arg(QDir::toNativeSeparators(fileName));
}

QString damagedMessage(const QString &fileName)
{
    return QStringLiteral("数据库“%1”已损坏，无法读取。请关闭程序，用备份的副本替换该文件后再试。")
        .arg(QDir::toNativeSeparators(fileName));
}

bool hasSqliteHeader(const QString &fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return file.read(16) == QByteArray("SQLite format 3\0", 16);
}

} // namespace

Database::Database(const QString &connectionName)
{
    // Qt keys connections by name: a number keeps two Database objects (a test,
    // a tool working beside the window) from replacing each other's connection.
    static int instances = 0;
    m_connectionName = QStringLiteral("%1-%2").arg(connectionName).arg(++instances);
    registerMoneyConverters();
}

Database::~Database()
{
    close();
}

Database::Opened Database::open(const QString &fileName, const Schema &schema)
{
    close();
    m_fileName = fileName;
    m_failure.clear();
    const QFileInfo info(fileName);
    const QString native = QDir::toNativeSeparators(fileName);
    if (!info.absoluteDir().exists())
        fail(QStringLiteral("程序文件夹“%1”不存在，无法打开数据库“%2”。")
                 .arg(QDir::toNativeSeparators(info.absolutePath()), native));
    if (!info.exists()) {
        create(fileName, schema);
        connect(fileName);
        useWriteAheadLog();
        SqlDialect::install(*this);
        return Opened::Created;
    }
    if (!info.isReadable())
        fail(QStringLiteral("无法读取数据库“%1”：没有读取权限。").arg(native));
    if (!hasSqliteHeader(fileName))
        fail(QStringLiteral("文件“%1”不是本程序的数据库，程序不会改动它。").arg(native));
    connect(fileName);
    checkOurs(schema);
    useWriteAheadLog();
    upgrade(schema);
    SqlDialect::install(*this);
    return Opened::Existing;
}

void Database::connect(const QString &fileName)
{
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
        db.setDatabaseName(fileName);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(m_busyTimeoutMs));
        if (!db.open()) {
            const QString why = storeText(db.lastError());
            close();
            fail(cannotOpenMessage(fileName, why));
        }
        // Large sorts (a title click over every header, a report's scratch
        // rows, a new index) may use the other processor cores. Only a hint:
        // a store that declines it sorts on one core as before.
        const int helpers = std::clamp(QThread::idealThreadCount() - 1, 0, 4);
        QSqlQuery(db).exec(QStringLiteral("PRAGMA threads=%1").arg(helpers));
    }
}

void Database::useWriteAheadLog()
{
    // WAL lets a second copy of the program read while this one writes;
    // FULL makes every posted record durable before the post returns. Run only
    // once the file is known to be ours, since WAL is recorded in the file.
    for (const char *pragma : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL"}) {
        QSqlQuery q(QSqlDatabase::database(m_connectionName, false));
        if (!q.exec(QString::fromLatin1(pragma))) {
            const QSqlError error = q.lastError();
            q = QSqlQuery();
            close();
            if (isLockError(error))
                fail(lockedMessage(m_fileName));
            fail(cannotOpenMessage(m_fileName, storeText(error)));
        }
    }
}

void Database::checkOurs(const Schema &schema)
{
    const QString native = QDir::toNativeSeparators(m_fileName);
    QStringList names;
    {
        QSqlQuery q(QSqlDatabase::database(m_connectionName, false));
        if (!q.exec(QStringLiteral("select name from sqlite_master where type='table'"))) {
            const QSqlError error = q.lastError();
            q = QSqlQuery();
            close();
            // SQLite's own verdict on a damaged or foreign file; anything else
            // (a folder that cannot be written, say) is a failure to open.
            if (isLockError(error))
                fail(lockedMessage(m_fileName));
            if (isDamagedError(error))
                fail(damagedMessage(m_fileName));
            if (error.nativeErrorCode() == QLatin1String("26"))
                fail(QStringLiteral("文件“%1”不是本程序的数据库，程序不会改动它。").arg(native));
            fail(cannotOpenMessage(m_fileName, storeText(error)));
        }
        while (q.next())
            names.append(q.value(0).toString());
    }
    for (const TableDef &table : schema.tables) {
        if (!names.contains(table.name, Qt::CaseInsensitive)) {
            close();
            fail(QStringLiteral("文件“%1”不是本程序的数据库（缺少表“%2”），程序不会改动它。").arg(native, table.name));
        }
        // A missing column would fail much later with "no such column": say now which one.
        const QList<ColumnDef> present = columnsOrFail(table.name);
        for (const ColumnDef &column : table.columns) {
            const bool found = std::any_of(present.begin(), present.end(), [&](const ColumnDef &c) {
                return c.name.compare(column.name, Qt::CaseInsensitive) == 0;
            });
            if (!found) {
                close();
                fail(QStringLiteral("数据库“%1”的表“%2”缺少列“%3”，程序不会改动它。").arg(native, table.name, column.name));
            }
        }
    }
}

QList<ColumnDef> Database::columnsOrFail(const QString &table)
{
    try {
        return columns(table);
    } catch (const Error &e) {
        close();
        fail(e.message());
    }
}

void Database::upgrade(const Schema &schema)
{
    // The file records the schema version it was brought to, so an open that
    // has nothing to do writes nothing and never waits for another copy.
    QSqlQuery version = exec(QStringLiteral("PRAGMA user_version"));
    if (next(version) && version.value(0).toInt() >= schema.version)
        return;
    version = QSqlQuery();
    // Files written before yes/no columns were declared NOT NULL may hold
    // nulls: they mean "no", and are written as 0 so that "=false" finds them.
    QStringList statements;
    for (const TableDef &table : schema.tables) {
        QSqlQuery nullable = exec(QStringLiteral("select name from pragma_table_info(:table) where \"notnull\"=0"),
                                  {{QStringLiteral("table"), table.name}});
        while (nullable.next()) {
            const ColumnDef *column = table.column(nullable.value(0).toString());
            if (column && column->kind == ColumnKind::Boolean)
                statements.append(QStringLiteral("update %1 set %2=0 where %2 is null")
                                      .arg(quoted(table.name), quoted(column->name)));
        }
    }
    statements += schema.upgradeStatements;
    statements.append(QStringLiteral("PRAGMA user_version=%1").arg(schema.version));
    if (m_upgradeNotice)
        m_upgradeNotice(true);
    const auto done = qScopeGuard([this] {
        if (m_upgradeNotice)
            m_upgradeNotice(false);
    });
    try {
        TransactionScope scope(*this);
        for (const QString &sql : std::as_const(statements))
            exec(sql);
    } catch (const Error &e) {
        close();
        fail(e.message());
    }
}

void Database::create(const QString &fileName, const Schema &schema)
{
    // Build the new database under a temporary name and move it into place only
    // when complete, so a failure never leaves a half-made file under the real name.
    const QString partial = fileName + QStringLiteral(".creating");
    const QString native = QDir::toNativeSeparators(fileName);
    QFile::remove(partial);
    const QString tempConnection = m_connectionName + QStringLiteral("-create");
    QString failure;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), tempConnection);
        db.setDatabaseName(partial);
        if (!db.open()) {
            failure = storeText(db.lastError());
        } else {
            QStringList statements;
            for (const TableDef &table : schema.tables) {
                QStringList columns;
                for (const ColumnDef &column : table.columns)
                    columns.append(quoted(column.name) + QLatin1Char(' ') + declaredType(column));
                statements.append(QStringLiteral("create table %1 (%2)").arg(quoted(table.name), columns.join(QStringLiteral(", "))));
            }
            statements += schema.upgradeStatements;
            statements += schema.seedStatements;
            statements.append(QStringLiteral("PRAGMA user_version=%1").arg(schema.version));
            statements.append(QStringLiteral("PRAGMA journal_mode=DELETE"));
            QSqlQuery q(db);
            for (const QString &sql : std::as_const(statements)) {
                if (!q.exec(sql)) {
                    failure = storeText(q.lastError());
                    break;
                }
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(tempConnection);
    if (failure.isEmpty() && !QFile::rename(partial, fileName))
        failure = QStringLiteral("文件夹不可写");
    if (!failure.isEmpty()) {
        QFile::remove(partial);
        fail(QStringLiteral("无法创建数据库“%1”，请检查文件夹“%2”是否可以写入。（%3）")
                 .arg(native, QDir::toNativeSeparators(QFileInfo(fileName).absolutePath()), failure));
    }
}

void Database::fail(const QString &message)
{
    m_failure = message;
    throw Error(message);
}

void Database::close()
{
    m_columns.clear();
    m_transactionDepth = 0;
    if (!QSqlDatabase::contains(m_connectionName))
        return;
    QSqlDatabase::database(m_connectionName, false).close();
    QSqlDatabase::removeDatabase(m_connectionName);
}

bool Database::isOpen() const
{
    return QSqlDatabase::contains(m_connectionName)
        && QSqlDatabase::database(m_connectionName, false).isOpen();
}

QSqlQuery Database::prepare(const QString &sql) const
{
    if (!isOpen())
        throw Error(m_failure.isEmpty() ? QStringLiteral("数据库没有打开。") : m_failure);
    QSqlQuery query(QSqlDatabase::database(m_connectionName, false));
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        throw storeError(query.lastError());
    return query;
}

void Database::exec(QSqlQuery &query) const
{
    if (!query.exec())
        throw storeError(query.lastError());
}

bool Database::next(QSqlQuery &query) const
{
    if (query.next())
        return true;
    // next() is false at the end and on a failed step alike: a damaged page
    // must not pass for the end of the rows.
    if (query.lastError().isValid())
        throw storeError(query.lastError());
    return false;
}

Error Database::storeError(const QSqlError &error) const
{
    return storeError(error.nativeErrorCode().toInt(), storeText(error));
}

Error Database::storeError(int code, const QString &text) const
{
    if (isLockCode(code))
        return Error(lockedMessage(m_fileName));
    if (isDamagedCode(code))
        return Error(damagedMessage(m_fileName));
    return Error(text.trimmed());
}

sqlite3 *Database::sqliteHandle() const
{
    // The driver lends its handle through any statement of the connection.
    const QVariant handle = prepare(QStringLiteral("select 1")).driver()->handle();
    return handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0 ? *static_cast<sqlite3 *const *>(handle.data())
                                                                            : nullptr;
}

QSqlQuery Database::exec(const QString &sql, const QVariantMap &params) const
{
    QSqlQuery query = prepare(sql);
    for (auto it = params.begin(); it != params.end(); ++it)
        query.bindValue(QLatin1Char(':') + it.key(), it.value());
    exec(query);
    return query;
}

QStringList Database::tableNames() const
{
    QSqlQuery q = exec(QStringLiteral("select name from sqlite_master where type='table' and name not like 'sqlite%' order by name"));
    QStringList names;
    while (next(q))
        names.append(q.value(0).toString());
    return names;
}

bool Database::hasTable(const QString &table) const
{
    QSqlQuery q = exec(QStringLiteral("select count(*) from sqlite_master where type='table' and name=:name collate nocase"),
                       {{QStringLiteral("name"), table}});
    return next(q) && q.value(0).toInt() > 0;
}

void Database::checkpoint()
{
    exec(QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)"));
}

bool Database::ensureOrderIndex(const QString &table, const QString &column)
{
    QSqlQuery led = exec(QStringLiteral("select 1 from sqlite_master m, pragma_index_info(m.name) i"
                                        " where m.type='index' and m.tbl_name=:table collate nocase"
                                        " and i.seqno=0 and i.name=:column collate nocase"),
                         {{QStringLiteral("table"), table}, {QStringLiteral("column"), column}});
    if (next(led))
        return true;
    led = QSqlQuery();
    try {
        exec(QStringLiteral("create index if not exists %1 on %2(%3)")
                 .arg(quoted(table + QStringLiteral("_order_") + column), quoted(table), quoted(column)));
    } catch (const Error &) {
        return false;
    }
    return true;
}

const QList<ColumnDef> &Database::columns(const QString &table) const
{
    const QString key = table.toLower();
    auto it = m_columns.constFind(key);
    if (it != m_columns.constEnd())
        return *it;
    QList<ColumnDef> columns;
    QSqlQuery q = exec(QStringLiteral("select name, type, pk from pragma_table_info(:table)"),
                       {{QStringLiteral("table"), table}});
    while (next(q)) {
        ColumnDef column = columnFromDeclaredType(q.value(0).toString(), q.value(1).toString());
        if (q.value(2).toInt() == 1 && column.kind == ColumnKind::Integer)
            column.kind = ColumnKind::AutoKey;
        columns.append(column);
    }
    return *m_columns.insert(key, columns);
}

QString Database::quoted(const QString &name)
{
    QString escaped = name;
    escaped.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

QVariant Database::toStore(const ColumnDef &column, const QVariant &value)
{
    if (value.isNull() || !value.isValid())
        return column.kind == ColumnKind::Boolean ? QVariant(0) : QVariant();
    switch (column.kind) {
    case ColumnKind::Currency:
        return value.value<Money>().units();
    case ColumnKind::Boolean:
        return value.toBool() ? 1 : 0;
    case ColumnKind::Date:
        return value.toDate().toString(Qt::ISODate);
    default:
        return value;
    }
}

QVariant Database::fromStore(ColumnKind kind, const QVariant &stored)
{
    if (stored.isNull())
        return kind == ColumnKind::Boolean ? QVariant(false) : QVariant();
    switch (kind) {
    case ColumnKind::Text: return stored.toString();
    case ColumnKind::Integer:
    case ColumnKind::AutoKey: return stored.toLongLong();
    case ColumnKind::Double: return stored.toDouble();
    case ColumnKind::Currency: return QVariant::fromValue(Money::fromUnits(stored.toLongLong()));
    case ColumnKind::Boolean: return stored.toLongLong() != 0;
    case ColumnKind::Date: return QDate::fromString(stored.toString().left(10), Qt::ISODate);
    case ColumnKind::Picture: return stored.toByteArray();
    }
    return stored;
}

TransactionScope::TransactionScope(Database &database)
    : m_database(database)
    , m_depth(database.m_transactionDepth + 1)
    , m_uncaught(std::uncaught_exceptions())
{
    m_database.exec(m_depth == 1 ? QStringLiteral("BEGIN IMMEDIATE")
                                 : QStringLiteral("SAVEPOINT vexa_%1").arg(m_depth));
    m_database.m_transactionDepth = m_depth;
}

TransactionScope::~TransactionScope()
{
    if (m_done)
        return;
    // Leaving through an exception undoes the work; a failing commit here
    // cannot be thrown, so it is rolled back instead of half-kept.
    const bool unwinding = std::uncaught_exceptions() > m_uncaught;
    try {
        finish(!unwinding);
    } catch (const Error &) {
        try {
            finish(false);
        } catch (const Error &) {
        }
    }
}

void TransactionScope::commit()
{
    finish(true);
}

void TransactionScope::rollback()
{
    finish(false);
}

void TransactionScope::finish(bool keep)
{
    if (m_done)
        return;
    const QString savepoint = QStringLiteral("vexa_%1").arg(m_depth);
    if (m_depth == 1) {
        if (keep) {
            // A commit that fails (a lock, a full disk) leaves the transaction
            // open: undo it, so the connection is not left inside it.
            try {
                m_database.exec(QStringLiteral("COMMIT"));
            } catch (const Error &) {
                m_done = true;
                m_database.m_transactionDepth = 0;
                if (m_database.isOpen())
                    QSqlQuery(QSqlDatabase::database(m_database.m_connectionName, false)).exec(QStringLiteral("ROLLBACK"));
                throw;
            }
        } else {
            m_done = true;
            m_database.m_transactionDepth = 0;
            m_database.exec(QStringLiteral("ROLLBACK"));
            return;
        }
    } else if (keep) {
        m_database.exec(QStringLiteral("RELEASE ") + savepoint);
    } else {
        m_done = true;
        m_database.m_transactionDepth = m_depth - 1;
        m_database.exec(QStringLiteral("ROLLBACK TO ") + savepoint);
        m_database.exec(QStringLiteral("RELEASE ") + savepoint);
        return;
    }
    m_done = true;
    m_database.m_transactionDepth = m_depth - 1;
}

CheckpointDeferral::CheckpointDeferral(Database &database) : m_database(database)
{
    // The threshold in force, in pages of log, is put back afterwards.
    QSqlQuery current = m_database.exec(QStringLiteral("PRAGMA wal_autocheckpoint"));
    m_pages = m_database.next(current) ? current.value(0).toInt() : 0;
    current = QSqlQuery();
    m_database.exec(QStringLiteral("PRAGMA wal_autocheckpoint=0"));
}

CheckpointDeferral::~CheckpointDeferral()
{
    try {
        m_database.exec(QStringLiteral("PRAGMA wal_autocheckpoint=%1").arg(m_pages));
    } catch (const Error &) {
        // A database closed meanwhile has no log to copy.
    }
}

} // namespace vexa
