#pragma once

#include <QByteArray>
#include <QString>
#include <QStringEncoder>
#include <QVariant>

#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace vexa {

class Database;

// One SQL statement prepared once on the database's SQLite connection and run
// many times with new values. Batch work (the sheet import) uses it where
// QSqlQuery's cost per call would outweigh the store's own work. Failures
// throw Error in the words Database uses for every store failure. It runs
// inside whatever transaction the connection is in, and must be destroyed
// before the database is closed.
class SqliteStatement
{
public:
    // Throws when the database is not open, is not SQLite, or the SQL is bad.
    SqliteStatement(const Database &database, const QString &sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement &) = delete;
    SqliteStatement &operator=(const SqliteStatement &) = delete;

    // Binds the parameter at index (from 1) as the store keeps the value:
    // null, integer (also bool), real, blob (QByteArray) or text (anything
    // else; a null string is null, as Qt SQL binds it).
    void bind(int index, const QVariant &value);
    void bindNull(int index);
    void bindInt64(int index, qint64 value);
    void bindDouble(int index, double value);
    void bindText(int index, QStringView text);
    // Runs up to the next result row: true when there is one, false when the
    // statement is done. A failing statement is undone by the store alone.
    bool step();
    // Makes the statement ready to run again, with every parameter null.
    void reset();

private:
    void check(int code) const;
    [[noreturn]] void fail(int code) const;

    const Database &m_database;
    sqlite3 *m_db = nullptr;
    sqlite3_stmt *m_statement = nullptr;
    // The UTF-8 of each text parameter, kept until it is bound again so the
    // store reads it in place; the buffers keep their room from row to row.
    std::vector<QByteArray> m_texts;
    QStringEncoder m_utf8{QStringEncoder::Utf8, QStringEncoder::Flag::Stateless};
};

} // namespace vexa
