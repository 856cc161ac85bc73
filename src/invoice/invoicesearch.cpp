#include "invoicesearch.h"

#include "shareddatasets.h"

#include <QSqlQuery>

namespace vexa {

namespace {

// The store refuses "like" patterns longer than this (in UTF-8 bytes); no
// header holds a text that long in a searched column, so such a search finds nothing.
constexpr int kLongestPattern = 49000;

QString pattern(const QString &text)
{
    return QLatin1Char('%') + text + QLatin1Char('%');
}

bool tooLong(const QString &pattern)
{
    return pattern.toUtf8().size() > kLongestPattern;
}

// The index can narrow a search only by runs of three characters or more.
bool hasTrigram(const QString &text)
{
    int run = 0;
    for (const QChar c : text) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_')) {
            run = 0;
        } else if (!c.isLowSurrogate() && ++run >= 3) {
            return true;
        }
    }
    return false;
}

// The searched columns joined by line feeds, nulls as empty, for one row.
QString joinedColumns(const QString &row)
{
    QStringList parts;
    for (const QString &column : invoiceSearchColumns())
        parts.append(QStringLiteral("coalesce(%1.%2,'')").arg(row, column));
    return parts.join(QStringLiteral("||char(10)||"));
}

// Texts found in more headers than this (0.5% of a million) are scanned for:
// the newest headers hold enough of them for the first screen.
constexpr int kCommonText = 5000;

SearchPath searchPath(const Database &database, const QString &text)
{
    if (!hasTrigram(text) || tooLong(pattern(text)))
        return SearchPath::Scan;
    // The index stops counting at the limit, so a common text costs little here.
    QSqlQuery hits = database.exec(QStringLiteral("select count(*) from (select 1 from title_search where text like :p limit %1)")
                                       .arg(kCommonText),
                                   {{QStringLiteral("p"), pattern(text)}});
    return database.next(hits) && hits.value(0).toInt() >= kCommonText ? SearchPath::Scan : SearchPath::Index;
}

} // namespace

const QStringList &invoiceSearchColumns()
{
    static const QStringList columns = {
        QStringLiteral("发票号码"), QStringLiteral("购货单位名称"), QStringLiteral("购货单位银行"), QStringLiteral("购货单位地址"),
        QStringLiteral("购货纳税人识别号"), QStringLiteral("收款人"), QStringLiteral("备注"),
    };
    return columns;
}

InvoiceSearch invoiceSearch(const QString &text, SearchPath path)
{
    // An emptied box lists every header, even one whose searched columns are all empty.
    if (text.isEmpty())
        return {QStringLiteral("select * from title order by cid desc"), {}};
    if (tooLong(pattern(text)))
        return {QStringLiteral("select * from title where 0 order by cid desc"), {}};
    QString sql = QStringLiteral("select * from title\n");
    const bool narrowed = path == SearchPath::Index && hasTrigram(text);
    if (narrowed)
        sql += QStringLiteral("where cid in (select rowid from title_search where text like :idno) and (");
    else
        sql += QStringLiteral("where ");
    sql += QStringLiteral("发票号码 like :idno or 购货单位名称 like :comp or 购货单位银行 like :hc or 购货单位地址 like :bl or 购货纳税人识别号 like :lp\n"
                          " or 收款人 like :dp or 备注 like :mp");
    if (narrowed)
        sql += QLatin1Char(')');
    sql += QStringLiteral("\nORDER BY cid desc");
    InvoiceSearch search{sql, {}};
    for (const char *name : {"idno", "comp", "hc", "bl", "lp", "dp", "mp"})
        search.params.insert(QString::fromLatin1(name), pattern(text));
    return search;
}

void searchInvoices(SharedDatasets &data, const QString &text)
{
    for (Dataset *dataset : {&data.detailqry, &data.titleqry}) {
        if (dataset->isOpen())
            dataset->post();
    }
    data.titleqry.close();
    const InvoiceSearch search = invoiceSearch(text, searchPath(data.cnn, text));
    data.titleqry.setSql(search.sql);
    for (auto it = search.params.cbegin(); it != search.params.cend(); ++it)
        data.titleqry.setParam(it.key(), it.value());
    data.titleqry.open();
    if (data.detailqry.isOpen())
        data.detailqry.refresh();
}

QStringList invoiceSearchIndexStatements()
{
    const QString searched = invoiceSearchColumns().join(QLatin1Char(','));
    return {
        QStringLiteral("create virtual table if not exists title_search using fts5(text, tokenize='trigram')"),
        QStringLiteral("create trigger if not exists title_search_insert after insert on title begin "
                       "insert into title_search(rowid, text) values (new.cid, %1); end")
            .arg(joinedColumns(QStringLiteral("new"))),
        QStringLiteral("create trigger if not exists title_search_update after update of %1 on title begin "
                       "update title_search set text=%2 where rowid=old.cid; end")
            .arg(searched, joinedColumns(QStringLiteral("new"))),
        QStringLiteral("create trigger if not exists title_search_delete after delete on title begin "
                       "delete from title_search where rowid=old.cid; end"),
        // Headers stored before the index existed are indexed once.
        QStringLiteral("insert into title_search(rowid, text) select cid, %1 from title "
                       "where not exists (select 1 from title_search)")
            .arg(joinedColumns(QStringLiteral("title"))),
    };
}

} // namespace vexa
