#include "collectionreport.h"

#include "collectionrows.h"
#include "database.h"
#include "datetext.h"
#include "error.h"
#include "gridreport.h"
#include "gridreportbuilder.h"
#include "gridreportfile.h"
#include "gridreportpages.h"
#include "programfolder.h"
#include "report.h"
#include "sqldialect.h"

#include <QRandomGenerator>
#include <QSet>

namespace vexa {

const QString CollectionReport::kNoRecords = QStringLiteral("没有记录");

namespace {

const QStringList kColumns{QStringLiteral("cid"), QStringLiteral("hcom"), QStringLiteral("tje")};

// The date a box names, as the store keeps dates; an error naming the box and its text otherwise.
QString storedDate(const QString &box, const QString &text)
{
    const std::optional<QDate> date = DateText::parse(text);
    if (!date) {
        // Today's date in the forms the box reads shows what is expected.
        const QDate today = QDate::currentDate();
        QStringList examples{DateText::format(today), today.toString(Qt::ISODate)};
        examples.removeDuplicates();
        throw Error(QStringLiteral("“%1”日期“%2”无法识别，请输入如“%3”的日期。")
                        .arg(box, text.trimmed(), examples.join(QStringLiteral("”或“"))));
    }
    return date->toString(Qt::ISODate);
}

} // namespace

QString CollectionReport::scratchTable() const
{
    return m_kind == Kind::All ? QStringLiteral("qry1") : QStringLiteral("qry3");
}

QString CollectionReport::obsoleteTable() const
{
    return m_kind == Kind::All ? QStringLiteral("qry2") : QStringLiteral("qry4");
}

QString CollectionReport::templateName() const
{
    return m_kind == Kind::All ? QStringLiteral("sk.prt") : QStringLiteral("wsk.prt");
}

QString CollectionReport::insertStatement(bool dates, bool buyer, const QString &collation) const
{
    // Str as the original store rendered invoice numbers; a missing number or
    // buyer leaves the other visible instead of blanking the whole text.
    QString select = QStringLiteral(
        "select title.cid as cid, ifnull(Str(title.发票号码), '') || '  ' || ifnull(title.购货单位名称, '') as hcom,"
        " title.小写金额 as tje from title\n"
        " where 1=1");
    // A payment flag left empty by an older file counts as not paid.
    if (m_kind == Kind::Unpaid)
        select += QStringLiteral(" and ifnull(title.是否收款, 0) = 0");
    if (dates)
        select += QStringLiteral("\n and title.开票日期 >= :fmd and title.开票日期 <= :tod");
    if (buyer)
        select += QStringLiteral("\n and title.购货单位名称 = :pcm collate nocase");
    // The rows go in in report order, ordered as the scratch table's own hcom
    // column orders them, so reading them back page by page is a rowid range.
    return QStringLiteral("insert into %1 (cid, hcom, tje)\n%2\n order by hcom collate %3, cid")
        .arg(scratchTable(), select, Database::quoted(collation));
}

void CollectionReport::dropObsoleteTable(Database &database) const
{
    // Older copies of the program made this table; one of the same name with
    // other columns belongs to someone else and stays.
    QSqlQuery tables = database.exec(
        QStringLiteral("select name from sqlite_master where type='table' and name=:name collate nocase"),
        {{QStringLiteral("name"), obsoleteTable()}});
    if (!tables.next())
        return;
    const QString name = tables.value(0).toString();
    tables = QSqlQuery();
    QSqlQuery columns = database.exec(QStringLiteral("select lower(name) from pragma_table_info(:table)"),
                                      {{QStringLiteral("table"), name}});
    QSet<QString> found;
    while (columns.next())
        found.insert(columns.value(0).toString());
    columns = QSqlQuery();
    if (found == QSet<QString>(kColumns.begin(), kColumns.end()))
        database.exec(QStringLiteral("drop table ") + Database::quoted(name));
}

CollectionRows CollectionReport::run(Database &database, const CollectionFilter &filter) const
{
    QVariantMap params;
    const bool dates = !filter.from.trimmed().isEmpty() && !filter.to.trimmed().isEmpty();
    // Every box that holds text must name a date, even when the other is empty.
    if (!filter.from.trimmed().isEmpty())
        params.insert(QStringLiteral("fmd"), storedDate(QStringLiteral("从"), filter.from));
    if (!filter.to.trimmed().isEmpty())
        params.insert(QStringLiteral("tod"), storedDate(QStringLiteral("到"), filter.to));
    if (!dates)
        params.clear();
    const bool buyer = !filter.buyer.trimmed().isEmpty();
    if (buyer)
        params.insert(QStringLiteral("pcm"), filter.buyer);
    // Each run numbers its rows from its own multiple of 2^32, far above the
    // rowids a plain insert gives, so the rows of two runs never share a rowid.
    const qint64 first = QRandomGenerator::global()->bounded(qint64(1), qint64(1) << 30) << 32;
    const QVariantMap placeholder{{QStringLiteral("rowid"), first - 1}};

    // A million scratch rows make a large log; it is copied into the file
    // later (the window does it when the preview closes), not before the
    // first page shows.
    const CheckpointDeferral later(database);
    TransactionScope work(database);
    dropObsoleteTable(database);
    database.exec(QStringLiteral("delete from ") + scratchTable());
    // A new row gets the rowid after the largest one present: with a
    // placeholder row under first - 1, the rows take first, first + 1, ... in
    // the order the insert's select gives them. The placeholder goes again.
    database.exec(QStringLiteral("insert into %1 (rowid) values (:rowid)").arg(scratchTable()), placeholder);
    const QString collation = SqlDialect::collation(database, scratchTable(), QStringLiteral("hcom"));
    const int count = database.exec(insertStatement(dates, buyer, collation), params).numRowsAffected();
    database.exec(QStringLiteral("delete from %1 where rowid = :rowid").arg(scratchTable()), placeholder);
    work.commit();
    return CollectionRows(database, scratchTable(), kColumns, first, count);
}

std::shared_ptr<const ReportPages> CollectionReport::pageSource(std::shared_ptr<const GridRowSource> rows,
                                                                const CollectionFilter &filter) const
{
    return std::make_shared<GridReportPages>(builder(filter), std::move(rows));
}

GridReportBuilder CollectionReport::builder(const CollectionFilter &filter) const
{
    const GridReport report = GridReportFile::read(ProgramFolder::file(templateName()));
    const QHash<QString, QString> variables{{QStringLiteral("fd"), filter.from}, {QStringLiteral("td"), filter.to}};
    return GridReportBuilder(report, variables);
}

QStringList CollectionReport::buyers(Database &database)
{
    QSqlQuery q = database.exec(QStringLiteral("select distinct 购货单位名称 from title "));
    QStringList names;
    while (q.next()) {
        const QString name = q.value(0).toString();
        if (!name.isEmpty())
            names.append(name);
    }
    return names;
}

} // namespace vexa
