#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace vexa {

// What differs between the four sheet imports: the table that receives the
// rows, the column that finds rows already there (none for invoice lines),
// which sheet column goes to which table column in copy order, and the
// table column the program sets itself (the invoice key of imported lines).
struct ImportProfile
{
    QString name;        // buyers, sellers, goods, lines
    QString table;
    QString keyColumn;   // empty: every sheet row becomes a new row
    QList<QPair<QString, QString>> columns; // (sheet column, table column)
    QString fixedColumn; // set from the program, before the mapped columns

    static const ImportProfile &buyers();
    static const ImportProfile &sellers();
    static const ImportProfile &goods();
    static const ImportProfile &lines();
    // The profile of that name; nullptr when there is none.
    static const ImportProfile *byName(const QString &name);
};

} // namespace vexa
