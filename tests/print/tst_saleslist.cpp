// The sales lists: every line of an invoice on as many pages as it takes,
// with page subtotals, the total and the invoice's particulars.
#include "gridreportfile.h"
#include "printfixture.h"
#include "report.h"
#include "saleslist.h"

#include <QTest>

using namespace vexa;
using namespace vexa::tests;

// Registers the list kind for QTest data columns and QFETCH.
Q_DECLARE_METATYPE(SalesList::Kind)

namespace {

// The texts of the objects whose names start with prefix, in page order.
QStringList texts(const Report &page, const QString &prefix)
{
    // Only text objects are collected, so objects of other kinds with a matching name are left
    // out.
    QStringList found;
    for (const ReportObject &o : page.objects()) {
        if (o.name.startsWith(prefix) && o.kind == ReportObject::Kind::Text)
            found.append(o.text);
    }
    return found;
}

} // namespace

class SalesListTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void shippedTemplatesRoundTrip_data()
    {
        QTest::addColumn<SalesList::Kind>("kind");
        for (SalesList::Kind kind : SalesList::all())
            QTest::newRow(qPrintable(SalesList::fileName(kind))) << kind;
    }
    void shippedTemplatesRoundTrip()
    {
        QFETCH(SalesList::Kind, kind);
        TempProgramFolder folder;
        // Writes every shipped list template into the temporary folder; one of them is then read
        // back and compared with a fresh build.
        SalesList::writeAll(folder.path());
        QCOMPARE(GridReportFile::read(folder.file(SalesList::fileName(kind))), SalesList::build(kind));
        // The upper-cased file name still gives the same kind, so kindOf matches file names
        // without regard to case.
        QCOMPARE(SalesList::kindOf(folder.file(SalesList::fileName(kind).toUpper())), kind);
    }

    void everyLineOnPagesWithSubtotals()
    {
        PrintFixture f;
        // Sixty numbered lines. The first is given quantity 2 and rate 17 so that their printed
        // forms can be checked below.
        QList<QVariantMap> lines = PrintFixture::numberedLines(60);
        lines[0].insert(QStringLiteral("数量"), 2.0);
        lines[0].insert(QStringLiteral("税率"), 17.0);
        f.addInvoice({{QStringLiteral("购货单位名称"), QStringLiteral("甲公司")}, {QStringLiteral("中文日期"), QStringLiteral("二〇二四年一月五日")}},
                     lines);
        // A line still being typed is printed too.
        f.data.detailqry.append();
        f.data.detailqry.setValue(QStringLiteral("货物应税名称"), QStringLiteral("最后一行"));
        f.data.detailqry.setValue(QStringLiteral("金额"), QStringLiteral("1"));

        const QList<Report> pages = SalesList::pages(SalesList::build(SalesList::Kind::GoodsAndServices), f.data);
        QVERIFY(pages.size() >= 2);
        int rows = 0;
        double subtotals = 0;
        for (qsizetype p = 0; p < pages.size(); ++p) {
            const QStringList pageSum = texts(pages[p], QStringLiteral("pagesum"));
            QCOMPARE(pageSum.first(), QStringLiteral("小计"));
            double pageAmounts = 0;
            for (const ReportObject &o : pages[p].objects()) {
                // Objects named row…_7 hold each row's amount; their sum on a page must equal the
                // page's second pagesum text.
                if (o.name.startsWith(QLatin1String("row")) && o.name.endsWith(QLatin1String("_7"))) {
                    pageAmounts += o.text.toDouble();
                    ++rows;
                }
            }
            QCOMPARE(pageSum.at(1).toDouble(), pageAmounts);
            subtotals += pageAmounts;
            // Every page repeats the buyer's name in header1.
            QVERIFY(texts(pages[p], QStringLiteral("header1")).first().contains(QStringLiteral("甲公司")));
        }
        // 60 numbered lines plus the line still being typed.
        QCOMPARE(rows, 61);
        // The extra line adds its amount of 1, so the numbered lines sum to 1830.
        QCOMPARE(subtotals, 1831.0);
        const Report &last = pages.last();
        QCOMPARE(texts(last, QStringLiteral("sum_")), (QStringList{"总计", "1831.00", "183.00"}));
        QVERIFY(texts(last, QStringLiteral("footertext2")).first().contains(QStringLiteral("二〇二四年一月五日")));
        QVERIFY(texts(last, QStringLiteral("footertext2")).first().contains(QStringLiteral("销货方(章)")));
        // The grand total appears only on the last page; with at least two pages made, the first
        // page carries none.
        QVERIFY(texts(pages.first(), QStringLiteral("sum_")).isEmpty());
        // Text forms of the invoice form: shortest numbers, two decimals, rate with %.
        QCOMPARE(texts(pages.first(), QStringLiteral("row1_")),
                 (QStringList{"1", "货物1", "2", "1.00", "17%", "0.10"}));
        // Making the pages closes the open edit on detailqry.
        QVERIFY(!f.data.detailqry.isEditing());
    }

    void samplesHoldEightLines_data() { shippedTemplatesRoundTrip_data(); }
    void samplesHoldEightLines()
    {
        QFETCH(SalesList::Kind, kind);
        // The sample is a single page holding rows row1 to row8 and no further rows.
        const QList<Report> pages = SalesList::sample(kind);
        QCOMPARE(pages.size(), 1);
        QCOMPARE(texts(pages.first(), QStringLiteral("title")).first(), SalesList::build(kind).title);
        QVERIFY(pages.first().contains(QStringLiteral("row8_1")));
        QVERIFY(!pages.first().contains(QStringLiteral("row9_1")));
    }
};

namespace vexa::tests {
int runSalesListTest(int argc, char **argv)
{
    SalesListTest test;
    return QTest::qExec(&test, argc, argv);
}
} // namespace vexa::tests

#include "tst_saleslist.moc"
