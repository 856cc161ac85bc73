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

    // MoneySum(x), an aggregate: the exact sum in Money units (ten-thousandths
    // of a yuan, as an integer) of the values that read as numbers, a number
    // or a text trimmed and read as a C-locale number ("12.50", " 3 ",
    // "1e3"), each rounded to the ten-thousandth; other values add nothing, no
    // rows give 0. A sum beyond Money's range fails the statement.

    // The collating sequence a table's column compares and orders with
    // ("BINARY", "NOCASE", ...): files made by older versions keep the one
    // their columns were created with. Throws vexa::Error for an unknown column.
    static QString collation(const Database &database, const QString &table, const QString &column);
};

} // namespace vexa
