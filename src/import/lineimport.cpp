/*
 * Checks that an invoice is given and exists in title before handing the sheet to ImportSheet with
 * the lines profile. That profile's fixed cid column receives the invoice number on every new row.
 */
#include "lineimport.h"

#include "database.h"
#include "error.h"

namespace vexa {

std::optional<qint64> LineImport::newestInvoice(Database &database)
{
    // max(cid) is NULL when title is empty, which yields nullopt.
    QSqlQuery q = database.exec(QStringLiteral("select max(cid) from title"));
    if (!q.next() || q.value(0).isNull())
        return std::nullopt;
    return q.value(0).toLongLong();
}

ImportResult LineImport::run(Database &database, const QString &fileName, std::optional<qint64> cid,
                             const ImportSheet::Progress &progress)
{
    if (!cid)
        throw Error(QStringLiteral("还没有发票，无法导入货物；请先增加一张发票。"));
    QSqlQuery q = database.exec(QStringLiteral("select count(*) from title where cid=:cid"), {{QStringLiteral("cid"), *cid}});
    if (!q.next() || q.value(0).toLongLong() == 0)
        throw Error(QStringLiteral("没有编号为%1的发票，未导入任何货物。").arg(*cid));
    ImportSheet import(database, ImportProfile::lines());
    import.setFixedValue(*cid);
    import.setProgress(progress);
    return import.run(fileName);
}

} // namespace vexa
