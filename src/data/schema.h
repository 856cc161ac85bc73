#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace vexa {

// How a column is stored and what C++ value a dataset hands out for it.
enum class ColumnKind {
    Text,     // QString; a width of 0 means unbounded
    Integer,  // qlonglong
    AutoKey,  // qlonglong assigned by the store, rising, never reused
    Double,   // double
    Currency, // vexa::Currency, stored as whole ten-thousandths
    Boolean,  // bool; stored 0/1 so SQL compares it with true and false
    Date,     // QDate, stored as "yyyy-MM-dd" text so it compares with date parameters
    Picture,  // QByteArray of the picture file's bytes
};

struct ColumnDef
{
    QString name;
    ColumnKind kind = ColumnKind::Text;
    int width = 0;
};

struct TableDef
{
    QString name;
    QList<ColumnDef> columns;

    // The column of that name, ASCII case ignored; null when there is none.
    const ColumnDef *column(const QString &name) const;
};

// The tables a database must hold, the rows a new database starts with, and
// the statements that bring an older file of ours up to date (indexes, search
// tables). They run when the file's recorded version is below version, so
// raise it whenever they change; each must be safe to repeat.
struct Schema
{
    QList<TableDef> tables;
    QStringList seedStatements;
    QStringList upgradeStatements;
    int version = 0;

    const TableDef *table(const QString &name) const;
};

// The declared SQL type that stands for a kind in the store, and back.
QString declaredType(const ColumnDef &column);
ColumnDef columnFromDeclaredType(const QString &name, const QString &declared);

} // namespace vexa
