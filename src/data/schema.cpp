/*
 * Looks up tables and columns by name with ASCII case ignored, and translates between a column's
 * kind and the SQL type text declared for it in the store. The lookups return pointers into the
 * schema's own lists, not copies.
 */
#include "schema.h"

#include <QRegularExpression>

namespace vexa {

const ColumnDef *TableDef::column(const QString &name) const
{
    // The first column in declaration order whose name matches wins. The pointer stays valid only
    // while columns is left unchanged.
    for (const ColumnDef &c : columns) {
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return &c;
    }
    return nullptr;
}

const TableDef *Schema::table(const QString &name) const
{
    for (const TableDef &t : tables) {
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    }
    return nullptr;
}

QString declaredType(const ColumnDef &column)
{
    switch (column.kind) {
    case ColumnKind::Text:
        // Texts compare and sort without regard to ASCII case, in "=", "order by"
        // and indexes alike.
        return (column.width > 0 ? QStringLiteral("VARCHAR(%1)").arg(column.width) : QStringLiteral("TEXT"))
            + QStringLiteral(" COLLATE NOCASE");
    case ColumnKind::Integer: return QStringLiteral("INTEGER");
    case ColumnKind::AutoKey: return QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    case ColumnKind::Double: return QStringLiteral("DOUBLE");
    case ColumnKind::Currency: return QStringLiteral("CURRENCY");
    // Yes/no is never null, so "=false" finds every row that is not ticked.
    case ColumnKind::Boolean: return QStringLiteral("BOOLEAN NOT NULL DEFAULT 0");
    case ColumnKind::Date: return QStringLiteral("DATE");
    case ColumnKind::Picture: return QStringLiteral("BLOB");
    }
    // Reached only for a value outside the enum's named kinds.
    return QStringLiteral("TEXT");
}

ColumnDef columnFromDeclaredType(const QString &name, const QString &declared)
{
    static const QRegularExpression varchar(QStringLiteral("^VARCHAR\\((\\d+)\\)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    // Matching uses the whole trimmed, upper-cased text. So "varchar(20)" gives Text of width 20,
    // while a type followed by more words, such as "VARCHAR(20) COLLATE NOCASE" or "BOOLEAN NOT
    // NULL DEFAULT 0", matches nothing and becomes unbounded Text.
    const QString type = declared.trimmed().toUpper();
    if (const auto m = varchar.match(type); m.hasMatch())
        return {name, ColumnKind::Text, m.captured(1).toInt()};
    if (type == QLatin1String("INTEGER") || type == QLatin1String("INT") || type == QLatin1String("LONG"))
        return {name, ColumnKind::Integer};
    if (type == QLatin1String("DOUBLE") || type == QLatin1String("REAL") || type == QLatin1String("FLOAT"))
        return {name, ColumnKind::Double};
    if (type == QLatin1String("CURRENCY"))
        return {name, ColumnKind::Currency};
    if (type == QLatin1String("BOOLEAN"))
        return {name, ColumnKind::Boolean};
    if (type == QLatin1String("DATE"))
        return {name, ColumnKind::Date};
    if (type == QLatin1String("BLOB"))
        return {name, ColumnKind::Picture};
    // Any other name, TEXT included, becomes unbounded Text.
    return {name, ColumnKind::Text};
}

} // namespace vexa
