#include "invoicesearch.h"

#include "shareddatasets.h"

#include <QSqlQuery>

#include <algorithm>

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

// The searched columns joined by line feeds, nulls as empty, for one row. Two
// more line feeds close the text, so that every place where one or two
// characters stand begins an index term (a trigram).
QString joinedColumns(const QString &row)
{
    QStringList parts;
    for (const QString &column : invoiceSearchColumns())
        parts.append(QStringLiteral("coalesce(%1.%2,'')").arg(row, column));
    return parts.join(QStringLiteral("||char(10)||")) + QStringLiteral("||char(10)||char(10)");
}

// A text of one or two characters that the index's terms can be looked up by:
// no wildcards, no control characters, and letters only where their case
// folds as ASCII does (Chinese, digits, ASCII).
bool hasTermPrefix(const QString &text)
{
    if (text.size() > 2)
        return false;
    return std::all_of(text.begin(), text.end(), [](QChar c) {
        const bool cased = c.isUpper() || c.isLower() || c.isTitleCase();
        return c.unicode() >= 0x20 && c != QLatin1Char('%') && c != QLatin1Char('_') && !c.isSurrogate()
            && (c.unicode() < 0x80 || !cased) && c.unicode() != 0xFFFF;
    });
}

// An index query for the terms (trigrams, folded to lower case) that begin with prefix.
QString quotedTerm(QString term)
{
    return QLatin1Char('"') + term.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// Texts found in more headers than this (0.5% of a million) are scanned for:
// the newest headers hold enough of them for the first screen.
constexpr int kCommonText = 5000;

SearchNarrowing searchNarrowing(const Database &database, const QString &text)
{
    if (tooLong(pattern(text)))
        return {};
    if (hasTrigram(text)) {
        // The index stops counting at the limit, so a common text costs little here.
        QSqlQuery hits = database.exec(QStringLiteral("select count(*) from (select 1 from title_search where text like :p limit %1)")
                                           .arg(kCommonText),
                                       {{QStringLiteral("p"), pattern(text)}});
        if (database.next(hits) && hits.value(0).toInt() >= kCommonText)
            return {};
        return {SearchNarrowing::Kind::Like, {}};
    }
    if (text.isEmpty() || !hasTermPrefix(text))
        return {};
    // Every place the text stands begins a term, so the terms that begin with
    // it lead to every header that holds it (and maybe a few more).
    const QString low = text.toLower();
    QString high = low;
    high.back() = QChar(high.back().unicode() + 1);
    QSqlQuery terms = database.exec(QStringLiteral("select term, doc from title_search_vocab where term >= :low and term < :high"),
                                    {{QStringLiteral("low"), low}, {QStringLiteral("high"), high}});
    QStringList names;
    qint64 headers = 0;
    while (database.next(terms)) {
        names.append(quotedTerm(terms.value(0).toString()));
        headers += terms.value(1).toLongLong();
        if (headers >= kCommonText)
            return {};
    }
    if (names.isEmpty())
        return {SearchNarrowing::Kind::Nothing, {}};
    return {SearchNarrowing::Kind::Terms, names.join(QStringLiteral(" OR "))};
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

InvoiceSearch invoiceSearch(const QString &text, const SearchNarrowing &narrowing)
{
    // An emptied box lists every header, even one whose searched columns are all empty.
    if (text.isEmpty())
        return {QStringLiteral("select * from title order by cid desc"), {}};
    if (tooLong(pattern(text)) || narrowing.kind == SearchNarrowing::Kind::Nothing)
        return {QStringLiteral("select * from title where 0 order by cid desc"), {}};
    InvoiceSearch search{QStringLiteral("select * from title\n"), {}};
    const bool narrowed = narrowing.kind != SearchNarrowing::Kind::None;
    if (narrowing.kind == SearchNarrowing::Kind::Like) {
        search.sql += QStringLiteral("where cid in (select rowid from title_search where text like :idno) and (");
    } else if (narrowing.kind == SearchNarrowing::Kind::Terms) {
        search.sql += QStringLiteral("where cid in (select rowid from title_search where title_search match :terms) and (");
        search.params.insert(QStringLiteral("terms"), narrowing.terms);
    } else {
        search.sql += QStringLiteral("where ");
    }
    search.sql += QStringLiteral("发票号码 like :idno or 购货单位名称 like :comp or 购货单位银行 like :hc or 购货单位地址 like :bl or 购货纳税人识别号 like :lp\n"
                                 " or 收款人 like :dp or 备注 like :mp");
    if (narrowed)
        search.sql += QLatin1Char(')');
    search.sql += QStringLiteral("\nORDER BY cid desc");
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
    const InvoiceSearch search = invoiceSearch(text, searchNarrowing(data.cnn, text));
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
    // Made afresh, so a file indexed in an older form is indexed again.
    return {
        QStringLiteral("drop trigger if exists title_search_insert"),
        QStringLiteral("drop trigger if exists title_search_update"),
        QStringLiteral("drop trigger if exists title_search_delete"),
        QStringLiteral("drop table if exists title_search_vocab"),
        QStringLiteral("drop table if exists title_search"),
        QStringLiteral("create virtual table title_search using fts5(text, tokenize='trigram')"),
        // The index's terms with the number of headers holding each.
        QStringLiteral("create virtual table title_search_vocab using fts5vocab(title_search, 'row')"),
        QStringLiteral("create trigger title_search_insert after insert on title begin "
                       "insert into title_search(rowid, text) values (new.cid, %1); end")
            .arg(joinedColumns(QStringLiteral("new"))),
        QStringLiteral("create trigger title_search_update after update of %1 on title begin "
                       "update title_search set text=%2 where rowid=old.cid; end")
            .arg(searched, joinedColumns(QStringLiteral("new"))),
        QStringLiteral("create trigger title_search_delete after delete on title begin "
                       "delete from title_search where rowid=old.cid; end"),
        QStringLiteral("insert into title_search(rowid, text) select cid, %1 from title")
            .arg(joinedColumns(QStringLiteral("title"))),
    };
}

} // namespace vexa
