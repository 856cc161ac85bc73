#pragma once

#include <QString>
#include <QVariant>

namespace vexa {

class Database;

// Functions the program's SQL relies on that SQLite does not have, in the
// form the queries written for the original store expect them.
class SqlDialect
{
public:
    // Makes the functions below callable in SQL on this connection. Safe to
    // call again; a closed database throws like any other use.
    static void install(const Database &database);

    // Str(x): a number as text without leading zeros, one blank where the
    // sign would stand when it is not negative (123 -> " 123", "007" -> " 7",
    // -5 -> "-5"). Null gives null. A text that is no number (an invoice
    // number with letters in an older file) keeps its characters behind the
    // blank, so its row is still listed rather than the whole query failing.
    static QVariant str(const QVariant &value);

    // The collating sequence a table's column compares and orders with
    // ("BINARY", "NOCASE", ...): files made by older versions keep the one
    // their columns were created with. Throws vexa::Error for an unknown column.
    static QString collation(const Database &database, const QString &table, const QString &column);
};

} // namespace vexa
