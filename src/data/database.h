#pragma once

#include "error.h"
#include "schema.h"

#include <functional>

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

struct sqlite3;

namespace vexa {

// The one connection to the program's database file (SQLite through Qt SQL).
// It creates a missing file from a schema, refuses a file that is not one of
// ours without touching it, and turns every store failure into a vexa::Error.
// All SQL goes through here, so a second store needs only another dialect.
class Database
{
public:
    enum class Opened { Existing, Created };

    // connectionName names the connection in Qt's registry (made unique per object).
    explicit Database(const QString &connectionName);
    ~Database();
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;

    // Opens the file, creating it from the schema when it is missing. Throws an
    // Error naming the file when the folder is missing or unwritable, the file is
    // locked or is not a database of ours; the file is then left as it was.
    Opened open(const QString &fileName, const Schema &schema);
    void close();
    bool isOpen() const;
    QString fileName() const { return m_fileName; }

    // Called with true before an older file is brought up to date, which can
    // take a while on a large file, and with false after, so a window can say so.
    void onUpgrade(std::function<void(bool running)> notice) { m_upgradeNotice = std::move(notice); }

    // How long a statement waits for another program's lock before failing.
    void setBusyTimeout(int milliseconds) { m_busyTimeoutMs = milliseconds; }

    // Prepares a statement; throws when the database is not open or the SQL is bad.
    QSqlQuery prepare(const QString &sql) const;
    // Runs a statement with named parameters bound (":name" -> value).
    QSqlQuery exec(const QString &sql, const QVariantMap &params = {}) const;
    // Runs an already prepared statement; throws with the store's text on failure.
    void exec(QSqlQuery &query) const;
    // Steps to the next row: false at the end, throws when the step fails.
    bool next(QSqlQuery &query) const;

    // Copies what the write-ahead log holds into the file where no reader
    // needs it any more; commits do that by themselves once the log is large.
    void checkpoint();

    // The connection's own SQLite handle, lent for work that Qt SQL does not
    // offer or does too slowly (SQL functions, batch statements); null when
    // the driver is not SQLite. Valid until the database is closed; throws
    // when it is not open.
    sqlite3 *sqliteHandle() const;
    // The failure a store result code stands for, in the words every other
    // store failure uses (lock and damage named plainly, else the store's text).
    Error storeError(int code, const QString &text) const;

    // Whether a transaction scope is open on this connection.
    bool inTransaction() const { return m_transactionDepth > 0; }

    QStringList tableNames() const;
    bool hasTable(const QString &table) const;
    // Makes sure an index leads with the column, so ordering the whole table by
    // it walks the index instead of sorting every row. Returns false when the
    // store cannot make one now (another program is writing, a read-only file):
    // ordering still works then, only slower.
    bool ensureOrderIndex(const QString &table, const QString &column);
    // The table's columns as the store declares them; cached per table.
    const QList<ColumnDef> &columns(const QString &table) const;

    // The SQL spelling of a table or column name.
    static QString quoted(const QString &name);
    // The value as the store keeps it, and the value a dataset hands out.
    static QVariant toStore(const ColumnDef &column, const QVariant &value);
    static QVariant fromStore(ColumnKind kind, const QVariant &stored);

private:
    friend class TransactionScope;
    void connect(const QString &fileName);
    void checkOurs(const Schema &schema);
    QList<ColumnDef> columnsOrFail(const QString &table);
    void upgrade(const Schema &schema);
    Error storeError(const QSqlError &error) const;
    void useWriteAheadLog();
    void create(const QString &fileName, const Schema &schema);
    [[noreturn]] void fail(const QString &message);

    QString m_connectionName;
    QString m_fileName;
    QString m_failure; // why the last open failed; repeated by every later use
    int m_busyTimeoutMs = 5000;
    mutable QHash<QString, QList<ColumnDef>> m_columns;
    int m_transactionDepth = 0;
    std::function<void(bool)> m_upgradeNotice;
};

// Makes the statements run while it lives one unit of work: it commits when
// the scope ends normally and rolls back when an exception leaves it (or when
// rollback() is called). The outermost scope takes the write lock at once
// (BEGIN IMMEDIATE), so it never fails half-way for a lock another copy took
// after it started. A scope inside another is a savepoint: rolling it back
// undoes only its own statements and leaves the outer work standing.
class TransactionScope
{
public:
    explicit TransactionScope(Database &database);
    ~TransactionScope();
    TransactionScope(const TransactionScope &) = delete;
    TransactionScope &operator=(const TransactionScope &) = delete;

    // Ends the scope early, keeping (commit) or undoing (rollback) its work.
    void commit();
    void rollback();

private:
    void finish(bool keep);

    Database &m_database;
    int m_depth;
    int m_uncaught;
    bool m_done = false;
};

// While it lives, commits on the database leave the write-ahead log as it is
// instead of copying a large log into the file: a batch whose result the user
// waits for (a report's million scratch rows) commits sooner. The copy is
// done by a later commit or by Database::checkpoint().
class CheckpointDeferral
{
public:
    explicit CheckpointDeferral(Database &database);
    ~CheckpointDeferral();
    CheckpointDeferral(const CheckpointDeferral &) = delete;
    CheckpointDeferral &operator=(const CheckpointDeferral &) = delete;

private:
    Database &m_database;
    int m_pages = 0; // the threshold it replaced
};

} // namespace vexa
