/*
 * Copies one worksheet into a database table inside one transaction. run first resolves the
 * profile's columns against the sheet and the table, so a missing table column fails before
 * anything is written. It then prepares one insert, with the fixed column first and the mapped
 * columns after, and an optional lookup on the key column. Each row is either skipped when the
 * lookup finds its key, or bound cell by cell through bindCell and inserted. Any error is prefixed
 * with its row number and rethrown as ImportFailure, after the rows already inserted are
 * committed.
 */
#include "importsheet.h"

#include "celltext.h"
#include "database.h"
#include "importfailure.h"
#include "money.h"
#include "sqlitestatement.h"
#include "workbookreader.h"

#include <QDate>

namespace vexa {

namespace {

// One mapped column: where it stands in the sheet (-1: missing) and the
// table column it fills.
struct MappedColumn
{
    QString sheetName;
    int sheetColumn;
    ColumnDef column;
};

// Binds the sheet's text at index as the table column's type holds it;
// throws the reason. Texts and numbers, nearly every cell, are bound
// without a QVariant between.
void bindCell(SqliteStatement &statement, int index, const ColumnDef &column, const QString &cell)
{
    // Emptiness is judged on the trimmed text, so a cell of blanks binds NULL whatever the
    // column's type; a text column still stores the untrimmed cell.
    const QStringView text = QStringView(cell).trimmed();
    if (text.isEmpty())
        return statement.bindNull(index);
    bool ok = true;
    QVariant value;
    QString expected;
    switch (column.kind) {
    case ColumnKind::Text:
        if (column.width > 0 && cell.size() > column.width)
            throw Error(QStringLiteral("“%1”超过%2个字符").arg(cell.left(60)).arg(column.width));
        return statement.bindText(index, cell);
    case ColumnKind::Double: {
        const double number = CellText::toNumber(text, &ok);
        if (ok)
            return statement.bindDouble(index, number);
        expected = QStringLiteral("数字");
        break;
    }
    case ColumnKind::Integer:
        value = text.toLongLong(&ok);
        expected = QStringLiteral("整数");
        break;
    case ColumnKind::Currency: {
        const std::optional<Money> money = Money::parse(text.toString());
        ok = money.has_value();
        if (ok)
            value = QVariant::fromValue(*money);
        expected = QStringLiteral("金额");
        break;
    }
    case ColumnKind::Date: {
        // Only the first ten characters are parsed, so a date followed by a time yields just its
        // date part.
        const QDate date = QDate::fromString(text.left(10).toString(), Qt::ISODate);
        ok = date.isValid();
        value = date;
        expected = QStringLiteral("日期（yyyy-MM-dd）");
        break;
    }
    case ColumnKind::Boolean:
        // Accepts true, false, 1 or 0 in any letter case; the value below is then true only for
        // true or 1.
        ok = QStringList{QStringLiteral("true"), QStringLiteral("false"), QStringLiteral("1"), QStringLiteral("0")}
                 .contains(text.toString().toLower());
        value = text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || text == QLatin1String("1");
        expected = QStringLiteral("True或False");
        break;
    case ColumnKind::AutoKey:
    case ColumnKind::Picture:
        throw Error(QStringLiteral("这一列不能从工作表导入"));
    }
    if (!ok)
        throw Error(QStringLiteral("“%1”不是%2").arg(cell.left(60), expected));
    statement.bind(index, Database::toStore(column, value));
}

class ProgressSteps
{
public:
    ProgressSteps(const ImportSheet::Progress &progress, int total) : m_progress(progress), m_total(total)
    {
        // Reports about every hundredth row. With 250 rows the step is 2, so progress fires at 2,
        // 4, … up to 250; under 100 rows the step is 1 and every row reports. The last row always
        // reports, even when the total is not a multiple of the step.
        m_step = std::max(1, total / 100);
        if (m_progress)
            m_progress(0, m_total);
    }
    void advance(int done)
    {
        if (m_progress && (done % m_step == 0 || done == m_total))
            m_progress(done, m_total);
    }

private:
    // Held by reference, so the Progress it names must outlive this object; in run it is the
    // member m_progress.
    const ImportSheet::Progress &m_progress;
    int m_total;
    int m_step;
};

} // namespace

ImportSheet::ImportSheet(Database &database, const ImportProfile &profile)
    : m_database(database), m_profile(profile)
{
}

ImportResult ImportSheet::run(const QString &fileName) const
{
    SheetTable sheet;
    QList<MappedColumn> mapped;
    std::optional<ColumnDef> fixed;
    try {
        sheet = WorkbookReader::readSheet(fileName);
        // Table column names match case-insensitively, while columnOf matches sheet names exactly
        // after trimming.
        const QList<ColumnDef> &tableColumns = m_database.columns(m_profile.table);
        const auto tableColumn = [&](const QString &name) {
            for (const ColumnDef &c : tableColumns) {
                if (c.name.compare(name, Qt::CaseInsensitive) == 0)
                    return c;
            }
            throw Error(QStringLiteral("数据库的“%1”表没有“%2”列").arg(m_profile.table, name));
        };
        for (const auto &[sheetName, tableName] : m_profile.columns)
            mapped.append({sheetName, sheet.columnOf(sheetName), tableColumn(tableName)});
        if (!m_profile.fixedColumn.isEmpty())
            fixed = tableColumn(m_profile.fixedColumn);
    } catch (const Error &e) {
        throw ImportFailure(e.message());
    }
    const int keyIndex = m_profile.keyColumn.isEmpty() ? -1 : sheet.columnOf(m_profile.keyColumn);
    const auto missing = [&](const QString &name) {
        return Error(QStringLiteral("工作表没有“%1”列；第1行的列名：%2")
                         .arg(name, sheet.columns.isEmpty() ? QStringLiteral("（无）") : sheet.columns.join(QStringLiteral("、"))));
    };

    ImportResult result;
    ProgressSteps progress(m_progress, int(sheet.rows.size()));
    std::optional<TransactionScope> scope;
    int rowNumber = 0;
    try {
        scope.emplace(m_database);
        QStringList names;
        QStringList marks;
        if (fixed) {
            names << Database::quoted(fixed->name);
            marks << QStringLiteral("?");
        }
        for (const MappedColumn &m : mapped) {
            names << Database::quoted(m.column.name);
            marks << QStringLiteral("?");
        }
        SqliteStatement insert(m_database, QStringLiteral("insert into %1 (%2) values (%3)")
                                               .arg(Database::quoted(m_profile.table), names.join(QLatin1Char(',')),
                                                    marks.join(QLatin1Char(','))));
        std::optional<SqliteStatement> lookup;
        if (!m_profile.keyColumn.isEmpty())
            lookup.emplace(m_database, QStringLiteral("select 1 from %1 where %2=? limit 1")
                                           .arg(Database::quoted(m_profile.table), Database::quoted(m_profile.keyColumn)));

        for (const SheetRow &row : sheet.rows) {
            rowNumber = row.number;
            if (lookup) {
                if (keyIndex < 0)
                    throw missing(m_profile.keyColumn);
                const QString &key = row.cells.at(keyIndex);
                // An empty key binds NULL; because NULL never compares equal in SQL, such rows are
                // never found and are always inserted.
                key.isEmpty() ? lookup->bindNull(1) : lookup->bindText(1, key);
                const bool exists = lookup->step();
                lookup->reset();
                // A key that appears twice in the sheet is inserted the first time and found by
                // the second lookup, since both statements run in the same open transaction.
                if (exists) {
                    ++result.skipped;
                    progress.advance(result.added + result.skipped);
                    continue;
                }
            }
            // Every value is converted before the insert runs, so a failing
            // row never reaches the store; a failure of the insert itself is
            // undone by the store, which leaves the rows before it standing.
            int bound = 0;
            // The fixed value takes parameter 1, matching its first place in the column list built
            // above.
            if (fixed)
                insert.bind(++bound, Database::toStore(*fixed, m_fixedValue));
            for (const MappedColumn &m : mapped) {
                if (m.sheetColumn < 0)
                    throw missing(m.sheetName);
                try {
                    bindCell(insert, ++bound, m.column, row.cells.at(m.sheetColumn));
                } catch (const Error &e) {
                    // Prefixes the sheet column's name, so the message now starts with the opening
                    // quote mark, which decides the separator below.
                    throw Error(QStringLiteral("“%1”列：%2").arg(m.sheetName, e.message()));
                }
            }
            insert.step();
            insert.reset();
            ++result.added;
            progress.advance(result.added + result.skipped);
        }
        scope->commit();
    } catch (const Error &e) {
        // The rows before the failing one stay; the failing row was never written.
        QString reason = e.message();
        if (rowNumber > 0) {
            // A reason that starts with the opening quote mark, such as the column prefix above,
            // is joined to the row number directly; any other reason gets a colon after it.
            const QString separator = reason.startsWith(QStringLiteral("“")) ? QString() : QStringLiteral("：");
            reason = QStringLiteral("第%1行").arg(rowNumber) + separator + reason;
        }
        if (scope) {
            try {
                // The rows inserted before the failure are committed, not rolled back; if that
                // commit also fails, its message is appended to the same reason.
                scope->commit();
            } catch (const Error &commitError) {
                reason += QStringLiteral("；已导入的行也未能保存：%1").arg(commitError.message());
            }
        }
        throw ImportFailure(reason);
    }
    return result;
}

} // namespace vexa
