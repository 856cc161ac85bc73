// The collection reports' queries: filters, hcom order, the scratch tables,
// the Str of the store's dialect and the report pages.
#include "collectionreport.h"
#include "datetext.h"
#include "error.h"
#include "money.h"
#include "numberformat.h"
#include "report.h"
#include "reportpages.h"
#include "shareddatasets.h"
#include "sqldialect.h"
#include "tempprogramfolder.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTest>

#include <cmath>
#include <functional>

using namespace vexa;

// Each test function runs on a fresh temporary program folder and a freshly opened shared
// database, built in init and torn down in cleanup.
class CollectionReportTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void str_data();
    void str();
    void moneySum_data();
    void moneySum();
    void moneySumOutOfRangeFails();
    void lists_data();
    void lists();
    void badDateDeletesNothing_data();
    void badDateDeletesNothing();
    void dropsOnlyItsOwnObsoleteTable_data();
    void dropsOnlyItsOwnObsoleteTable();
    void orderFollowsTheScratchTablesCollation_data();
    void orderFollowsTheScratchTablesCollation();
    void rowsAreReadBlockByBlock();
    void rowsReplacedByALaterRunAreRefused();
    void pagesHoldRowsAndSum();
    void missingTemplateIsNamed();
    void buyersAreReadAgain();
    void anotherCopysRunIsNotSeen();

private:
    void addInvoice(const QString &number, const QString &date, const QVariant &buyer, bool paid,
                    const QString &total);
    QStringList hcoms(const GridRowSource &rows) const;
    int count(const QString &sql);

    // The folder is created before the datasets, and cleanup resets them in the reverse order.
    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<SharedDatasets> m_data;
};

void CollectionReportTest::init()
{
    m_folder = std::make_unique<TempProgramFolder>();
    m_data = std::make_unique<SharedDatasets>();
    m_data->openDatabase();
    // Five invoices with three distinct buyers: 甲公司 on 9, 10 and ABC, 乙公司 on 11, and a name with a
    // quote and a percent sign on 12. Only 10 is paid. The totals are 100.00, 200.50, 50.25, 1.10
    // and 3.00.
    addInvoice("00000009", "2026-01-10", "甲公司", false, "100.00");
    addInvoice("00000010", "2026-01-15", "甲公司", true, "200.50");
    addInvoice("00000011", "2026-01-31", "乙公司", false, "50.25");
    addInvoice("00000012", "2026-02-01", "Quote's 100%", false, "1.10");
    // An invoice number with letters, as an older file may hold.
    addInvoice("ABC", "2025-12-31", "甲公司", false, "3.00");
    // An older file may leave the payment flag empty: such an invoice counts as unpaid.
    // A store that refuses empty flags never holds one.
    try {
        // Whether the update succeeds or its Error is swallowed, invoice 11 counts as unpaid, so
        // every expected listing holds on both kinds of store.
        m_data->cnn.exec(QStringLiteral("update title set 是否收款=null where 发票号码='00000011'"));
    } catch (const Error &) {
    }
}

void CollectionReportTest::cleanup()
{
    m_data.reset();
    m_folder.reset();
}

// Inserts one title row through named parameters. paid is stored as 1 or 0, and buyer is a
// QVariant so a null buyer can be inserted.
void CollectionReportTest::addInvoice(const QString &number, const QString &date, const QVariant &buyer,
                                      bool paid, const QString &total)
{
    m_data->cnn.exec(QStringLiteral("insert into title (发票号码, 开票日期, 购货单位名称, 是否收款, 小写金额) "
                                    "values (:n, :d, :b, :p, :t)"),
                     {{"n", number}, {"d", date}, {"b", buyer}, {"p", paid ? 1 : 0}, {"t", total}});
}

// Collects column 1, hcom, of every row as text.
QStringList CollectionReportTest::hcoms(const GridRowSource &rows) const
{
    QStringList texts;
    for (int r = 0; r < rows.rowCount(); ++r)
        texts.append(rows.value(r, 1).toString());
    return texts;
}

// Returns the first column of the first row as an int, or −1 when the query yields no row.
int CollectionReportTest::count(const QString &sql)
{
    QSqlQuery q = m_data->cnn.exec(sql);
    return q.next() ? q.value(0).toInt() : -1;
}

void CollectionReportTest::str_data()
{
    // Str puts one space before a number that is not negative and drops leading zeros ("00000010"
    // becomes " 10"). It keeps digit strings longer than a double holds exactly, trims blanks,
    // keeps text with letters after the space, and maps null to null.
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QVariant>("text");
    QTest::newRow("digits") << QVariant("123") << QVariant(" 123");
    QTest::newRow("leading zeros") << QVariant("00000010") << QVariant(" 10");
    QTest::newRow("zeros only") << QVariant("000") << QVariant(" 0");
    QTest::newRow("negative") << QVariant("-5") << QVariant("-5");
    QTest::newRow("integer") << QVariant(qlonglong(42)) << QVariant(" 42");
    QTest::newRow("fraction") << QVariant(2.5) << QVariant(" 2.5");
    QTest::newRow("longer than a double") << QVariant("12345678901234567890") << QVariant(" 12345678901234567890");
    QTest::newRow("blanks around") << QVariant(" 7 ") << QVariant(" 7");
    QTest::newRow("letters") << QVariant("No.12") << QVariant(" No.12");
    QTest::newRow("null") << QVariant() << QVariant();
}

void CollectionReportTest::str()
{
    QFETCH(QVariant, value);
    QFETCH(QVariant, text);
    QCOMPARE(SqlDialect::str(value), text);
    // The SQL function gives the same.
    SqlDialect::install(m_data->cnn);
    // Once install has registered Str on the connection, the SQL function must give the same text,
    // or null for null.
    QSqlQuery q = m_data->cnn.exec(QStringLiteral("select Str(:v)"), {{"v", value}});
    QVERIFY(q.next());
    QCOMPARE(q.value(0).isNull(), text.isNull());
    if (!text.isNull())
        QCOMPARE(q.value(0).toString(), text.toString());
}

// MoneySum counts in ten-thousandths of a yuan: "100.50" sums to 1005000 units, and "0.1" to 1000.
void CollectionReportTest::moneySum_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<qlonglong>("units");
    QTest::newRow("two decimals") << QVariant("100.50") << 1005000LL;
    QTest::newRow("tenth") << QVariant("0.1") << 1000LL;
    QTest::newRow("blanks around") << QVariant(" 12.5 ") << 125000LL;
    QTest::newRow("tab around") << QVariant("\t7\n") << 70000LL;
    QTest::newRow("negative") << QVariant("-3") << -30000LL;
    QTest::newRow("plus sign") << QVariant("+2.") << 20000LL;
    QTest::newRow("no whole part") << QVariant(".25") << 2500LL;
    // 0.00005 is read as a double a little above it.
    QTest::newRow("fifth decimal rounds as read") << QVariant("0.00005") << 1LL;
    QTest::newRow("exponent") << QVariant("1e3") << 10000000LL;
    QTest::newRow("leading zeros beyond 14 digits") << QVariant("0000000000000001.5") << 15000LL;
    QTest::newRow("large") << QVariant("99999999999.9999") << 999999999999999LL;
    QTest::newRow("larger") << QVariant("123456789012345") << 1234567890123450000LL;
    QTest::newRow("integer") << QVariant(qlonglong(42)) << 420000LL;
    QTest::newRow("real") << QVariant(2.5) << 25000LL;
    // Text that is not wholly a number adds 0 instead of failing, as do empty text and null.
    QTest::newRow("letters after digits") << QVariant("12abc") << 0LL;
    QTest::newRow("letters") << QVariant("abc") << 0LL;
    QTest::newRow("two points") << QVariant("1.2.3") << 0LL;
    QTest::newRow("sign alone") << QVariant("-") << 0LL;
    QTest::newRow("empty") << QVariant("") << 0LL;
    QTest::newRow("null") << QVariant() << 0LL;
}

void CollectionReportTest::moneySum()
{
    QFETCH(QVariant, value);
    QFETCH(qlonglong, units);
    // The union adds a null row, so every sum also shows that null contributes nothing.
    QSqlQuery q = m_data->cnn.exec(QStringLiteral("select MoneySum(v) from (select :v as v union all select null)"),
                                   {{"v", value}});
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toLongLong(), units);
    // Exactly what a report cell reads as a number adds.
    const std::optional<double> number = NumberFormat::toNumber(value);
    QCOMPARE(number ? Money::fromYuan(*number).units() : 0, units);
}

// Over no rows MoneySum gives 0, not null. 900000000000000 yuan is 9 × 10^18 units, which fits
// under the qint64 maximum of about 9.22 × 10^18, but two of them make 1.8 × 10^19, so the query
// must throw Error.
void CollectionReportTest::moneySumOutOfRangeFails()
{
    QSqlQuery none = m_data->cnn.exec(QStringLiteral("select MoneySum(tje) from qry1 where 0"));
    QVERIFY(none.next());
    QCOMPARE(none.value(0).toLongLong(), 0);
    QVERIFY_THROWS_EXCEPTION(Error, m_data->cnn.exec(QStringLiteral(
                                        "select MoneySum(v) from (select '900000000000000' as v union all "
                                        "select '900000000000000')")));
}

void CollectionReportTest::lists_data()
{
    QTest::addColumn<bool>("unpaid");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("buyer");
    QTest::addColumn<QStringList>("expected");
    // Each hcom is Str of the invoice number, two spaces and the buyer, so invoice 9 reads " 9
    // 甲公司".
    const QString j = QStringLiteral("  甲公司"), y = QStringLiteral("  乙公司"), q = QStringLiteral("  Quote's 100%");
    // Sorted as text: invoice 10 lists before invoice 9, letters after digits.
    QTest::newRow("no filter") << false << "" << "" << ""
                               << QStringList{" 10" + j, " 11" + y, " 12" + q, " 9" + j, " ABC" + j};
    // Both ends are inclusive: 2026-01-10 keeps invoice 9 and 2026-01-31 keeps 11, while ABC of
    // 2025-12-31 and 12 of 2026-02-01 fall outside.
    QTest::newRow("range includes both ends") << false << "2026-01-10" << "2026-01-31" << ""
                                              << QStringList{" 10" + j, " 11" + y, " 9" + j};
    QTest::newRow("range in the short format") << false << DateText::format(QDate(2026, 1, 15))
                                               << DateText::format(QDate(2026, 2, 1)) << ""
                                               << QStringList{" 10" + j, " 11" + y, " 12" + q};
    // Only 2026-01-15, invoice 10, lies between 1/11 and 1/30.
    QTest::newRow("range as yyyy/M/d") << false << "2026/1/11" << "2026/1/30" << "" << QStringList{" 10" + j};
    QTest::newRow("one box only: no date condition") << false << "2026-01-31" << "" << ""
                                                     << QStringList{" 10" + j, " 11" + y, " 12" + q, " 9" + j, " ABC" + j};
    QTest::newRow("far past to far future") << false << "0001-01-01" << "9999-12-31" << ""
                                            << QStringList{" 10" + j, " 11" + y, " 12" + q, " 9" + j, " ABC" + j};
    // A range whose start lies after its end matches nothing; it is not swapped.
    QTest::newRow("range the wrong way round") << false << "2026-02-01" << "2026-01-01" << "" << QStringList{};
    QTest::newRow("buyer") << false << "" << "" << "甲公司" << QStringList{" 10" + j, " 9" + j, " ABC" + j};
    // Buyer matching is exact apart from ASCII case. The quote and % are taken literally, so "%"
    // alone matches no buyer.
    QTest::newRow("buyer with a quote and %, ASCII case ignored") << false << "" << "" << "QUOTE'S 100%"
                                                                  << QStringList{" 12" + q};
    QTest::newRow("% is no wildcard") << false << "" << "" << "%" << QStringList{};
    QTest::newRow("buyer and range") << false << "2026-01-01" << "2026-01-12" << "甲公司" << QStringList{" 9" + j};
    // The unpaid list drops paid invoice 10 but keeps 11, whose flag may be null.
    QTest::newRow("unpaid: paid never listed") << true << "" << "" << ""
                                               << QStringList{" 11" + y, " 12" + q, " 9" + j, " ABC" + j};
    QTest::newRow("unpaid of a buyer in a range") << true << "2026-01-01" << "2026-01-31" << "甲公司"
                                                  << QStringList{" 9" + j};
    // The only invoice of 2026-01-15 is paid, so the unpaid list is empty.
    QTest::newRow("no match") << true << "2026-01-15" << "2026-01-15" << "" << QStringList{};
}

void CollectionReportTest::lists()
{
    QFETCH(bool, unpaid);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, buyer);
    QFETCH(QStringList, expected);
    const CollectionReport report(unpaid ? CollectionReport::Kind::Unpaid : CollectionReport::Kind::All);
    // Runs the query into the kind's scratch table and returns rows with the columns cid, hcom and
    // tje.
    const CollectionRows rows = report.run(m_data->cnn, {from, to, buyer});
    QCOMPARE(hcoms(rows), expected);
    QCOMPARE(rows.columnNames(), (QStringList{"cid", "hcom", "tje"}));
    // The scratch table holds exactly the rows listed.
    QCOMPARE(count("select count(*) from " + report.scratchTable()), int(expected.size()));
}

void CollectionReportTest::badDateDeletesNothing_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("message");
    // Each bad date is refused with a message naming its box and text. "from alone" shows a date
    // is checked even when the empty second box means no date condition would apply.
    QTest::newRow("to") << "2026-01-01" << "2026-13-01" << "“到”日期“2026-13-01”无法识别";
    QTest::newRow("from") << "yesterday" << "2026-01-01" << "“从”日期“yesterday”无法识别";
    QTest::newRow("from alone") << "2026-02-30" << "" << "“从”日期“2026-02-30”无法识别";
}

void CollectionReportTest::badDateDeletesNothing()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, message);
    const CollectionReport report(CollectionReport::Kind::All);
    // The first run fills qry1 with all five invoices, and the failed run must leave those rows in
    // place.
    report.run(m_data->cnn, {});
    try {
        report.run(m_data->cnn, {from, to, {}});
        QFAIL("a bad date was accepted");
    } catch (const Error &e) {
        QVERIFY2(e.message().startsWith(message), qPrintable(e.message()));
    }
    QCOMPARE(count("select count(*) from qry1"), 5);
}

void CollectionReportTest::dropsOnlyItsOwnObsoleteTable_data()
{
    QTest::addColumn<bool>("unpaid");
    QTest::addColumn<QString>("create");
    QTest::addColumn<bool>("dropped");
    // A table under the obsolete name is dropped only when its columns are cid, hcom and tje,
    // whatever their case; one with other columns is kept.
    QTest::newRow("qry2 of an older copy") << false << "create table QRY2 (CID integer, hcom text, tje text)" << true;
    QTest::newRow("someone else's qry2") << false << "create table qry2 (cid integer, note text)" << false;
    QTest::newRow("qry4 of an older copy") << true << "create table qry4 (cid integer, hcom text, tje text)" << true;
    QTest::newRow("someone else's qry4") << true << "create table qry4 (客户 text)" << false;
}

void CollectionReportTest::dropsOnlyItsOwnObsoleteTable()
{
    QFETCH(bool, unpaid);
    QFETCH(QString, create);
    QFETCH(bool, dropped);
    m_data->cnn.exec(create);
    const CollectionReport report(unpaid ? CollectionReport::Kind::Unpaid : CollectionReport::Kind::All);
    report.run(m_data->cnn, {});
    QCOMPARE(m_data->cnn.hasTable(report.obsoleteTable()), !dropped);
}

void CollectionReportTest::orderFollowsTheScratchTablesCollation_data()
{
    QTest::addColumn<QString>("create");
    QTest::addColumn<QStringList>("last");
    // Files made before text columns ignored case keep a scratch table that orders by character code.
    QTest::newRow("case ignored") << "create table qry1 (cid integer, hcom text collate nocase, tje text)"
                                  << QStringList{" a2  乙公司", " ABC  甲公司"};
    // Ignoring case, "a2" sorts before "abc" because '2' comes before 'b'. By character code,
    // "ABC" comes first because 'A' is below 'a'.
    QTest::newRow("older file: by character code") << "create table qry1 (cid integer, hcom text, tje text)"
                                                   << QStringList{" ABC  甲公司", " a2  乙公司"};
}

void CollectionReportTest::orderFollowsTheScratchTablesCollation()
{
    QFETCH(QString, create);
    QFETCH(QStringList, last);
    // Replaces qry1 with a table of the row's collation before the run fills it.
    m_data->cnn.exec(QStringLiteral("drop table qry1"));
    m_data->cnn.exec(create);
    addInvoice("a2", "2026-01-20", "乙公司", false, "2.00");
    const CollectionReport report(CollectionReport::Kind::All);
    const QStringList listed = hcoms(report.run(m_data->cnn, {}));
    QCOMPARE(listed.mid(listed.size() - 2), last);
    // The order is the one the scratch table gives its own rows.
    QSqlQuery q = m_data->cnn.exec(QStringLiteral("select hcom from qry1 order by hcom, cid"));
    QStringList stored;
    while (q.next())
        stored.append(q.value(0).toString());
    QCOMPARE(listed, stored);
}

void CollectionReportTest::rowsAreReadBlockByBlock()
{
    {
        // Adds 5000 invoices in one transaction. i × 7919 mod 100000 gives 5000 distinct numbers,
        // as 7919 and 100000 share no factor, and i = 123 gets the total "123.23".
        TransactionScope batch(m_data->cnn);
        for (int i = 0; i < 5000; ++i)
            addInvoice(QString::number(i * 7919 % 100000), "2026-03-01", i % 3 ? "丙公司" : "丁公司", false,
                       QStringLiteral("%1.%2").arg(i).arg(i % 100, 2, 10, QChar(u'0')));
        batch.commit();
    }
    const CollectionReport report(CollectionReport::Kind::All);
    const CollectionRows rows = report.run(m_data->cnn, {});
    QSqlQuery q = m_data->cnn.exec(QStringLiteral("select cid, hcom, tje from qry1 order by hcom, cid"));
    QList<QVariantList> stored;
    while (q.next())
        stored.append({q.value(0), q.value(1), q.value(2)});
    // rows holds 5005 rows: the 5000 added and the five fixture invoices.
    QCOMPARE(rows.rowCount(), int(stored.size()));
    // Backwards and in jumps, across more blocks than are kept.
    for (int r = rows.rowCount() - 1; r >= 0; r -= 7) {
        for (int c = 0; c < 3; ++c)
            QCOMPARE(rows.value(r, c), stored[r][c]);
    }
    // 5004 is the last row; the jumps reach blocks far apart and out of order.
    for (int r : {0, 4999, 2500, 1, 5004})
        QCOMPARE(rows.value(r, 1), stored[r][1]);
    // The sum is exact to the fen: 0.01 to 0.99 over and over adds no rounding error.
    QSqlQuery total = m_data->cnn.exec(QStringLiteral("select sum(cast(replace(tje, '.', '') as integer)) from qry1"));
    QVERIFY(total.next());
    // Removing the point turns each two-decimal total into whole fen, "123.23" into 12323, so the
    // database sum is exact. rows.sum(2) in yuan, times 100, must round to it.
    QCOMPARE(qint64(std::llround(rows.sum(2) * 100)), total.value(0).toLongLong());
}

// A later run of the same report replaces its scratch rows. Reading a value or the sum through the
// earlier rows must then throw an Error asking for a reprint.
void CollectionReportTest::rowsReplacedByALaterRunAreRefused()
{
    const CollectionReport report(CollectionReport::Kind::All);
    const CollectionRows earlier = report.run(m_data->cnn, {});
    const CollectionRows later = report.run(m_data->cnn, {"2026-01-01", "2026-01-31", ""});
    // The January run lists invoice 10 first.
    QCOMPARE(later.value(0, 1).toString(), " 10  甲公司");
    for (const auto &read : std::initializer_list<std::function<void()>>{[&] { earlier.value(0, 1); },
                                                                           [&] { earlier.sum(2); }}) {
        try {
            read();
            QFAIL("rows of an earlier run were read after a later run replaced them");
        } catch (const Error &e) {
            QVERIFY2(e.message().contains("重新打印"), qPrintable(e.message()));
        }
    }
}

void CollectionReportTest::pagesHoldRowsAndSum()
{
    // Copies the sk.prt template from the folder named by VEXA_RESOURCES into the program folder
    // for the All report.
    QVERIFY(QFile::copy(QDir(qEnvironmentVariable("VEXA_RESOURCES")).filePath("sk.prt"), m_folder->file("sk.prt")));
    const CollectionReport report(CollectionReport::Kind::All);
    const CollectionFilter filter{"2026-01-01", "2026-01-31", ""};
    // January holds invoices 10, 11 and 9 in that order. Row 1 is therefore invoice 10, row 3 is
    // invoice 9, and the sum is 200.50 + 50.25 + 100.00 = 350.75.
    const auto pages = report.pageSource(std::make_shared<CollectionRows>(report.run(m_data->cnn, filter)), filter);
    QCOMPARE(pages->count(), 1);
    const Report page = pages->page(0);
    auto text = [&](const QString &name) {
        const ReportObject *object = page.object(name);
        // A missing object yields a marker text with its name, so a failed comparison shows which
        // object was absent.
        return object ? object->text : QStringLiteral("<none: %1>").arg(name);
    };
    QCOMPARE(text("row1_1"), QStringLiteral(" 10  甲公司"));
    QCOMPARE(text("row1_2"), QStringLiteral("200.50"));
    QCOMPARE(text("row3_1"), QStringLiteral(" 9  甲公司"));
    QCOMPARE(text("sum_2"), QStringLiteral("350.75"));
    bool headerHasRange = false;
    for (const ReportObject &object : page.objects())
        headerHasRange = headerHasRange || object.text.contains("2026-01-01 至 2026-01-31");
    QVERIFY(headerHasRange);
}

void CollectionReportTest::missingTemplateIsNamed()
{
    // No wsk.prt is copied for the Unpaid report, so pageSource must throw an Error naming that
    // file.
    const CollectionReport report(CollectionReport::Kind::Unpaid);
    const auto rows = std::make_shared<CollectionRows>(report.run(m_data->cnn, {}));
    try {
        report.pageSource(rows, {});
        QFAIL("a missing template was not reported");
    } catch (const Error &e) {
        QVERIFY2(e.message().contains("wsk.prt"), qPrintable(e.message()));
    }
}

void CollectionReportTest::buyersAreReadAgain()
{
    // The fixture has three distinct buyers. A new buyer makes four, and a null buyer adds none.
    QCOMPARE(CollectionReport::buyers(m_data->cnn).size(), 3);
    addInvoice("13", "2026-03-01", "丙公司", false, "1.00");
    addInvoice("14", "2026-03-01", QVariant(), false, "1.00");
    const QStringList buyers = CollectionReport::buyers(m_data->cnn);
    QCOMPARE(buyers.size(), 4);
    QVERIFY(buyers.contains("丙公司"));
}

void CollectionReportTest::anotherCopysRunIsNotSeen()
{
    // A second copy of the program on the same file is half-way through its
    // own run of the report: its scratch rows are not committed yet.
    SharedDatasets other;
    other.openDatabase();
    // The other connection holds an open transaction in which qry1 has been emptied and given a
    // row of its own.
    auto otherRun = std::make_unique<TransactionScope>(other.cnn);
    other.cnn.exec(QStringLiteral("delete from qry1"));
    other.cnn.exec(QStringLiteral("insert into qry1 (cid, hcom, tje) values (99, ' 99  别人', '1.00')"));
    // This copy waits at most 100 ms for a busy database, then reopens it before running.
    m_data->cnn.setBusyTimeout(100);
    m_data->cnn.close();
    m_data->openDatabase();
    const CollectionReport report(CollectionReport::Kind::All);
    // This copy waits for the other's work instead of mixing rows with it,
    // and says so in words when the wait runs out.
    try {
        report.run(m_data->cnn, {});
        QFAIL("ran into the other copy's unfinished run");
    } catch (const Error &e) {
        QVERIFY2(e.message().contains("其他程序"), qPrintable(e.message()));
    }
    // Once the other transaction is rolled back and its scope destroyed, the run lists the five
    // invoices and none of the other copy's rows.
    otherRun->rollback();
    otherRun.reset();
    const CollectionRows rows = report.run(m_data->cnn, {});
    QCOMPARE(rows.rowCount(), 5);
    QVERIFY(!hcoms(rows).contains(" 99  别人"));
}

// QTEST_GUILESS_MAIN supplies main with a QCoreApplication rather than a GUI application.
QTEST_GUILESS_MAIN(CollectionReportTest)

#include "tst_collectionreport.moc"
