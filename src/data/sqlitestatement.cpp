/*
 * Wraps one prepared SQLite statement for repeated runs. The constructor prepares the SQL on the
 * database's raw handle and sizes one UTF-8 buffer per parameter. bind and its typed forms attach
 * values, step runs to the next row, and reset makes the statement ready for the next one. Every
 * SQLite return code goes through check or fail, which throw the database's store error carrying
 * the connection's message.
 */
#include "sqlitestatement.h"

#include "database.h"
#include "error.h"

#include <sqlite3.h>

namespace vexa {

SqliteStatement::SqliteStatement(const Database &database, const QString &sql)
    : m_database(database), m_db(database.sqliteHandle())
{
    if (!m_db)
        throw Error(QStringLiteral("数据库连接不是SQLite连接，无法执行批量操作。"));
    const QByteArray text = sql.toUtf8();
    check(sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &m_statement, nullptr));
    // One buffer per parameter: a statement with three "?" gets three, and parameter 1 uses slot
    // 0.
    m_texts.resize(size_t(sqlite3_bind_parameter_count(m_statement)));
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(m_statement);
}

void SqliteStatement::bind(int index, const QVariant &value)
{
    // A null QVariant binds null whatever its type, so a null int binds null rather than 0.
    switch (value.isNull() ? QMetaType::UnknownType : value.typeId()) {
    case QMetaType::UnknownType:
        return bindNull(index);
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
        // Bool and the narrower integer types all fit in 64 bits; true binds as 1.
        return bindInt64(index, value.toLongLong());
    case QMetaType::Double:
        return bindDouble(index, value.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        // A null byte array binds null, while an empty one binds an empty blob; SQLITE_TRANSIENT
        // makes the store take its own copy.
        if (bytes.isNull())
            return bindNull(index);
        check(sqlite3_bind_blob64(m_statement, index, bytes.constData(), sqlite3_uint64(bytes.size()), SQLITE_TRANSIENT));
        return;
    }
    default: {
        const QString text = value.toString();
        return text.isNull() ? bindNull(index) : bindText(index, text);
    }
    }
}

void SqliteStatement::bindNull(int index)
{
    check(sqlite3_bind_null(m_statement, index));
}

void SqliteStatement::bindInt64(int index, qint64 value)
{
    check(sqlite3_bind_int64(m_statement, index, value));
}

void SqliteStatement::bindDouble(int index, double value)
{
    check(sqlite3_bind_double(m_statement, index, value));
}

void SqliteStatement::bindText(int index, QStringView text)
{
    // There is no buffer for this index, so the bind of null gets SQLite's range error through
    // check, like any other failure.
    if (index < 1 || size_t(index) > m_texts.size())
        return bindNull(index); // the store's own refusal of the index
    QByteArray &utf8 = m_texts[size_t(index - 1)];
    // The room is the encoder's worst case for this length; the real byte count comes from the
    // returned end, not from the buffer's size.
    utf8.resize(m_utf8.requiredSpace(text.size()));
    const char *end = m_utf8.appendToBuffer(utf8.data(), text);
    // SQLITE_STATIC lets the store read the buffer in place, so this slot must not change until
    // the parameter is bound again.
    check(sqlite3_bind_text64(m_statement, index, utf8.constData(), sqlite3_uint64(end - utf8.constData()), SQLITE_STATIC,
                              SQLITE_UTF8));
}

bool SqliteStatement::step()
{
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    const QString text = QString::fromUtf8(sqlite3_errmsg(m_db));
    // The message is read before the reset so that the reset cannot replace it, and the reset
    // leaves the statement ready to run again.
    sqlite3_reset(m_statement);
    throw m_database.storeError(rc, text);
}

void SqliteStatement::reset()
{
    // After a failed step sqlite3_reset() repeats that failure, which step() has thrown already.
    sqlite3_reset(m_statement);
    // Clearing the bindings keeps a row that skips a parameter from reusing the previous row's
    // value; the text buffers keep their room.
    sqlite3_clear_bindings(m_statement);
}

void SqliteStatement::check(int code) const
{
    if (code != SQLITE_OK)
        fail(code);
}

void SqliteStatement::fail(int code) const
{
    throw m_database.storeError(code, QString::fromUtf8(sqlite3_errmsg(m_db)));
}

} // namespace vexa
