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
    const int rc = sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &m_statement, nullptr);
    if (rc != SQLITE_OK)
        fail(rc);
    m_texts.resize(size_t(sqlite3_bind_parameter_count(m_statement)));
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(m_statement);
}

void SqliteStatement::bind(int index, const QVariant &value)
{
    int rc = SQLITE_OK;
    switch (value.isNull() ? QMetaType::UnknownType : value.typeId()) {
    case QMetaType::UnknownType:
        rc = sqlite3_bind_null(m_statement, index);
        break;
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
        rc = sqlite3_bind_int64(m_statement, index, value.toLongLong());
        break;
    case QMetaType::Double:
        rc = sqlite3_bind_double(m_statement, index, value.toDouble());
        break;
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        rc = bytes.isNull() ? sqlite3_bind_null(m_statement, index)
                            : sqlite3_bind_blob64(m_statement, index, bytes.constData(), sqlite3_uint64(bytes.size()),
                                                  SQLITE_TRANSIENT);
        break;
    }
    default: {
        // A null string is null in the store, as Qt SQL binds it.
        const QString text = value.toString();
        if (text.isNull() || index < 1 || size_t(index) > m_texts.size()) {
            rc = sqlite3_bind_null(m_statement, index); // out of range: the store's own refusal
        } else {
            QByteArray &utf8 = m_texts[size_t(index - 1)];
            utf8.resize(m_utf8.requiredSpace(text.size()));
            const char *end = m_utf8.appendToBuffer(utf8.data(), text);
            rc = sqlite3_bind_text64(m_statement, index, utf8.constData(), sqlite3_uint64(end - utf8.constData()),
                                     SQLITE_STATIC, SQLITE_UTF8);
        }
        break;
    }
    }
    if (rc != SQLITE_OK)
        fail(rc);
}

bool SqliteStatement::step()
{
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    const QString text = QString::fromUtf8(sqlite3_errmsg(m_db));
    sqlite3_reset(m_statement);
    throw m_database.storeError(rc, text);
}

void SqliteStatement::reset()
{
    // After a failed step sqlite3_reset() repeats that failure, which step() has thrown already.
    sqlite3_reset(m_statement);
    sqlite3_clear_bindings(m_statement);
}

void SqliteStatement::fail(int code) const
{
    throw m_database.storeError(code, QString::fromUtf8(sqlite3_errmsg(m_db)));
}

} // namespace vexa
