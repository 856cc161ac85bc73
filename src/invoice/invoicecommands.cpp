/*
 * Carries out the toolbar commands on titleqry, detailqry and the store behind them. Saving runs
 * both datasets' saves inside one TransactionScope. Adding and copying save first, insert rows
 * with SQL, refresh titleqry and move to the new cid through showInvoice. A copy is one
 * insert…select over the title columns, with today's date and unpaid bound as parameters and the
 * form's own columns skipped, followed by an insert…select of the lines under the new cid.
 * Deleting drops pending edits, removes the lines by SQL and the header through the dataset in one
 * transaction, then shows a neighbour.
 */
#include "invoicecommands.h"

#include "error.h"
#include "invoicedate.h"
#include "shareddatasets.h"

#include <QSet>
#include <QSqlQuery>
#include <QStringList>

namespace vexa {

namespace {

const QString kCid = QStringLiteral("cid");

// Header columns a copy leaves empty: they belong to the printed form the
// original was issued on, not to the goods and parties it lists.
bool leftEmptyByCopy(const QString &column)
{
    static const QSet<QString> own{QStringLiteral("cid"), QStringLiteral("发票号码"), QStringLiteral("检验码"),
                                   QStringLiteral("密码1"), QStringLiteral("密码2"), QStringLiteral("密码3"),
                                   QStringLiteral("密码4"), QStringLiteral("密码5"), QStringLiteral("密码6"),
                                   QStringLiteral("密码7"), QStringLiteral("密码8"), QStringLiteral("码1"),
                                   QStringLiteral("码2"), QStringLiteral("码3"), QStringLiteral("码4")};
    return own.contains(column);
}

// Looks a column up by exact name; a missing column throws Error instead of yielding a default
// definition.
const ColumnDef &columnNamed(const QList<ColumnDef> &columns, const QString &name)
{
    for (const ColumnDef &c : columns) {
        if (c.name == name)
            return c;
    }
    throw Error(QStringLiteral("数据表中没有字段“%1”。").arg(name));
}

} // namespace

void InvoiceCommands::saveInvoice()
{
    TransactionScope scope(m_data.cnn);
    m_data.titleqry.save();
    m_data.detailqry.save();
}

qint64 InvoiceCommands::addInvoice(const QDate &today)
{
    saveInvoice();
    const QList<ColumnDef> &columns = m_data.cnn.columns(QStringLiteral("title"));
    // 开票日期 goes through Database::toStore with its column definition, while 中文日期 is bound as plain
    // text.
    QSqlQuery q = m_data.cnn.exec(QStringLiteral("insert into title (开票日期, 中文日期) values (:date, :chinese)"),
                                  {{QStringLiteral("date"), Database::toStore(columnNamed(columns, QStringLiteral("开票日期")), today)},
                                   {QStringLiteral("chinese"), chineseDate(today)}});
    const qint64 cid = q.lastInsertId().toLongLong();
    // titleqry must list the new row before showInvoice can find and select it.
    m_data.titleqry.refresh();
    showInvoice(cid);
    return cid;
}

qint64 InvoiceCommands::copyInvoice(const QDate &today)
{
    saveInvoice();
    const QVariant source = m_data.titleqry.value(kCid);
    // A null cid means titleqry has no current invoice to copy.
    if (source.isNull())
        throw Error(QStringLiteral("没有可复制的发票。"));
    qint64 cid = 0;
    {
        // The enclosing braces end the transaction before titleqry is refreshed and the copy is
        // shown.
        TransactionScope scope(m_data.cnn);
        cid = insertHeaderCopy(source, today);
        insertLineCopies(source, cid);
    }
    m_data.titleqry.refresh();
    showInvoice(cid);
    return cid;
}

qint64 InvoiceCommands::insertHeaderCopy(const QVariant &source, const QDate &today)
{
    const QList<ColumnDef> &columns = m_data.cnn.columns(QStringLiteral("title"));
    const QVariantMap own{
        {QStringLiteral("是否收款"), false}, {QStringLiteral("开票日期"), today}, {QStringLiteral("中文日期"), chineseDate(today)}};
    QStringList names, values;
    QVariantMap params{{QStringLiteral("source"), source}};
    for (const ColumnDef &column : columns) {
        if (leftEmptyByCopy(column.name))
            continue;
        names.append(Database::quoted(column.name));
        if (own.contains(column.name)) {
            // params already holds source, so the first own column is bound as :p1 and the next as
            // :p2.
            const QString param = QStringLiteral("p%1").arg(params.size());
            params.insert(param, Database::toStore(column, own.value(column.name)));
            values.append(QLatin1Char(':') + param);
        } else {
            // Any other column copies itself: its quoted name in the select reads the source row's
            // value.
            values.append(Database::quoted(column.name));
        }
    }
    QSqlQuery q = m_data.cnn.exec(QStringLiteral("insert into title (%1) select %2 from title where cid=:source")
                                      .arg(names.join(QLatin1Char(',')), values.join(QLatin1Char(','))),
                                  params);
    // No inserted row means no title row has the source cid any more.
    if (q.numRowsAffected() != 1)
        throw Error(QStringLiteral("要复制的发票已被删除。"));
    return q.lastInsertId().toLongLong();
}

void InvoiceCommands::insertLineCopies(const QVariant &source, qint64 target)
{
    QStringList names;
    for (const ColumnDef &column : m_data.cnn.columns(QStringLiteral("detail"))) {
        // Every line column but the auto key and cid is copied; cid is supplied as :target.
        if (column.kind != ColumnKind::AutoKey && column.name != kCid)
            names.append(Database::quoted(column.name));
    }
    const QString list = names.join(QLatin1Char(','));
    // In the order of entry, so the copy lists and prints its lines as the original does.
    m_data.cnn.exec(QStringLiteral("insert into detail (cid,%1) select :target,%1 from detail where cid=:source order by id")
                        .arg(list),
                    {{QStringLiteral("target"), target}, {QStringLiteral("source"), source}});
}

void InvoiceCommands::deleteInvoice()
{
    Dataset &header = m_data.titleqry;
    if (header.currentRow() < 0)
        throw Error(QStringLiteral("没有可删除的发票。"));
    // The operator chose to delete: what was being typed into it goes too.
    m_data.detailqry.cancel();
    if (header.state() == Dataset::State::Insert) {
        header.cancel(); // never stored: nothing in the store to delete
        return;
    }
    header.cancel();
    const QVariant cid = header.value(kCid);
    const QVariant next = neighbour(cid);
    {
        TransactionScope scope(m_data.cnn);
        // The lines are removed by SQL and the header through the dataset, both within the same
        // scope.
        m_data.cnn.exec(QStringLiteral("delete from detail where cid=:cid"), {{kCid, cid}});
        header.remove();
    }
    // A null neighbour means no other invoice is left, and nothing is shown.
    if (!next.isNull())
        showInvoice(next);
}

// The invoice shown after cid is deleted: the next newer one, else the next older.
QVariant InvoiceCommands::neighbour(const QVariant &cid)
{
    // With cids 3, 5 and 9, deleting 5 shows 9, deleting 9 shows 5, and deleting the only invoice
    // gives null.
    for (const char *sql : {"select min(cid) from title where cid>:cid", "select max(cid) from title where cid<:cid"}) {
        QSqlQuery q = m_data.cnn.exec(QString::fromLatin1(sql), {{kCid, cid}});
        // min and max over no rows still return one row, which holds null, so the value is checked
        // too.
        if (q.next() && !q.value(0).isNull())
            return q.value(0);
    }
    return QVariant();
}

bool InvoiceCommands::showInvoice(const QVariant &cid)
{
    Dataset &header = m_data.titleqry;
    const int column = header.fieldIndex(kCid);
    // Newest first, the invoice sought usually stands at or next to the cursor.
    const int current = header.currentRow();
    // Row 0 catches a freshly added invoice, which the newest-first order puts on top. Rows out of
    // range, such as -1 with no current row, are skipped.
    for (int row : {current, current - 1, current + 1, 0}) {
        if (row >= 0 && row < header.rowCount() && header.value(row, column).toLongLong() == cid.toLongLong()) {
            header.setCurrentRow(row);
            return true;
        }
    }
    // Otherwise Dataset::locate searches titleqry for the cid, and its result is returned.
    return header.locate(kCid, cid);
}

} // namespace vexa
