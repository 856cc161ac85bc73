// Grid reports: paging with repeated headers, sums, variables, number
// formats, the .prt file format and the shipped reports.
#include "error.h"
#include "gridreport.h"
#include "gridreportbuilder.h"
#include "gridreportfile.h"
#include "listrowsource.h"
#include "numberformat.h"
#include "report.h"
#include "reporttestsupport.h"

#include <QDir>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace vexa;

namespace {

// A two-column summary. Column 1 prints field hcom as it is; column 2 prints field TJE with format
// 0.00 and is summed. The headers use the variables fd and td, plus an unknown xx.
GridReport invoiceSummary()
{
    GridReport report;
    report.title = QStringLiteral("发票汇总");
    report.headerTexts = {QStringLiteral("开票日期：[fd] 至 [td]"), QStringLiteral("未知变量 [xx] 保留")};
    report.columns = {
        GridReportColumn{QStringLiteral("hcom"), QStringLiteral("发票号码  购货单位"), 120, ReportObject::HAlign::Left,
                   QString(), false},
        GridReportColumn{QStringLiteral("TJE"), QStringLiteral("金额"), 40, ReportObject::HAlign::Right,
                   QStringLiteral("0.00"), true},
    };
    return report;
}

ListRowSource rows(int count)
{
    // The source columns are cid, hcom and tje, so index 1 is hcom and index 2 is tje.
    ListRowSource source({QStringLiteral("cid"), QStringLiteral("hcom"), QStringLiteral("tje")});
    // Row i has amount i plus (i % 100) hundredths, as text: i = 7 gives "7.07", i = 150 gives
    // "150.50" and i = 300 gives "300.00".
    for (int i = 1; i <= count; ++i)
        source.append({i, QStringLiteral(" %1  购货单位%1").arg(i), QStringLiteral("%1.%2").arg(i).arg(i % 100, 2, 10, QChar(u'0'))});
    return source;
}

// Rows that note which of them were read and which columns were summed.
class RecordingRows : public GridRowSource
{
public:
    explicit RecordingRows(ListRowSource rows) : m_rows(std::move(rows)) {}

    QStringList columnNames() const override { return m_rows.columnNames(); }
    int rowCount() const override { return m_rows.rowCount(); }
    QVariant value(int row, int column) const override
    {
        read.append(row);
        return m_rows.value(row, column);
    }
    long double sum(int column) const override
    {
        summed.append(column);
        return m_rows.sum(column);
    }

    // Mutable so the const value() and sum() overrides can record each call; read keeps
    // duplicates, one entry per read.
    mutable QList<int> read;
    mutable QList<int> summed;

private:
    ListRowSource m_rows;
};

QString textOf(const Report &page, const QString &name)
{
    const ReportObject *o = page.object(name);
    // Returns a null string when the page lacks the object, so a comparison fails instead of
    // dereferencing null.
    return o ? o->text : QString();
}

} // namespace

class GridReportTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pagesRepeatTheHeaderAndEndWithTheSums()
    {
        const int count = 300;
        const ListRowSource source = rows(count);
        // The variables are passed as FD and td while the header writes [fd] and [td]; both are
        // still replaced, so variable names match regardless of case.
        const QList<Report> pages = GridReportBuilder(invoiceSummary(),
                                                      {{QStringLiteral("FD"), QStringLiteral("2024-01-01")},
                                                       {QStringLiteral("td"), QStringLiteral("2024-03-31")}})
                                        .build(source);
        QVERIFY(pages.size() > 5);

        QStringList printed;
        for (int p = 0; p < pages.size(); ++p) {
            const Report &page = pages[p];
            QCOMPARE(textOf(page, QStringLiteral("title")), QStringLiteral("发票汇总"));
            QCOMPARE(textOf(page, QStringLiteral("header1")), QStringLiteral("开票日期：2024-01-01 至 2024-03-31"));
            // An unknown variable is left in place, brackets and all.
            QCOMPARE(textOf(page, QStringLiteral("header2")), QStringLiteral("未知变量 [xx] 保留"));
            QCOMPARE(textOf(page, QStringLiteral("caption_1")), QStringLiteral("发票号码  购货单位"));
            QCOMPARE(textOf(page, QStringLiteral("caption_2")), QStringLiteral("金额"));
            QCOMPARE(textOf(page, QStringLiteral("footer")),
                     QStringLiteral("第 %1 页  共 %2 页").arg(p + 1).arg(pages.size()));
            // Every row lies inside the page's content area.
            const QSizeF mm = page.pageSetup().paperSizeMm();
            // Content ends 20 mm above the bottom of the paper, converted to units at 96 per inch;
            // for a 297 mm page that is 277 / 25.4 × 96 ≈ 1046.93 units.
            const double contentBottom = (mm.height() - 20) / 25.4 * 96;
            for (const ReportObject &o : page.objects()) {
                QVERIFY2(o.rect.bottom() <= contentBottom + 0.01, qPrintable(o.name));
                // row…_1 objects are first-column cells. Collected across all pages, they must
                // show every source row once, in order.
                if (o.name.startsWith(u"row") && o.name.endsWith(u"_1"))
                    printed.append(o.text);
            }
        }
        QCOMPARE(printed.size(), count);
        for (int i = 0; i < count; ++i)
            QCOMPARE(printed[i], source.value(i, 1).toString());

        // Sum of i + (i % 100) / 100 for i = 1..300, exactly.
        long long cents = 0;
        for (int i = 1; i <= count; ++i)
            cents += i * 100LL + i % 100;
        const Report &last = pages.last();
        QCOMPARE(textOf(last, QStringLiteral("sum_1")), QStringLiteral("合计"));
        QCOMPARE(textOf(last, QStringLiteral("sum_2")), QStringLiteral("%1.%2").arg(cents / 100).arg(cents % 100, 2, 10, QChar(u'0')));
        // Column 2 names TJE while the source column is tje, and the value still reaches the row;
        // i = 300 has no hundredths, hence 300.00.
        QCOMPARE(textOf(last, QStringLiteral("row300_2")), QStringLiteral("300.00"));
    }

    void emptySourceStillGivesOnePageWithZeroSums()
    {
        // No rows still make one page. With no variables passed, the header keeps [fd] and [td] as
        // written.
        const QList<Report> pages = GridReportBuilder(invoiceSummary(), {}).build(rows(0));
        QCOMPARE(pages.size(), 1);
        QCOMPARE(textOf(pages[0], QStringLiteral("sum_2")), QStringLiteral("0.00"));
        QCOMPARE(textOf(pages[0], QStringLiteral("header1")), QStringLiteral("开票日期：[fd] 至 [td]"));
    }

    void unknownFieldIsReported()
    {
        GridReport report = invoiceSummary();
        // A field that no source column has must raise an error whose message names it; errorOf
        // returns that message.
        report.columns[1].field = QStringLiteral("金额");
        const QString message = errorOf([&] { GridReportBuilder(report, {}).build(rows(3)); });
        QVERIFY2(message.contains(QStringLiteral("金额")), qPrintable(message));
    }

    void pageWithoutRoomForARowIsReported()
    {
        GridReport report = invoiceSummary();
        // A 400 mm row fits on no page, so building must throw.
        report.rowHeightMm = 400;
        QVERIFY_THROWS_EXCEPTION(Error, GridReportBuilder(report, {}).build(rows(3)));
    }

    void aPageReadsOnlyItsOwnRows_data()
    {
        // Runs once with sums only on the last page and once with a per-page subtotal caption.
        QTest::addColumn<bool>("pageSums");
        QTest::newRow("sums on the last page") << false;
        QTest::newRow("page sums") << true;
    }
    void aPageReadsOnlyItsOwnRows()
    {
        QFETCH(bool, pageSums);
        GridReport report = invoiceSummary();
        if (pageSums)
            report.pageSumCaption = QStringLiteral("本页小计");
        const RecordingRows source(rows(1000));
        const GridReportBuilder builder(report, {});
        const int count = builder.pageCount(source);
        QVERIFY(count > 20);
        // Page 0 on its own shows how many distinct rows one full page reads.
        builder.page(source, 0);
        const int perPage = int(QSet<int>(source.read.cbegin(), source.read.cend()).size());
        QVERIFY(perPage > 10);
        source.read.clear();
        const Report middle = builder.page(source, 10);
        // Page 10 reads exactly the 0-based rows 10 × perPage to 11 × perPage − 1. Object names
        // count from 1, hence the + 1 below.
        QCOMPARE(*std::min_element(source.read.cbegin(), source.read.cend()), 10 * perPage);
        QCOMPARE(*std::max_element(source.read.cbegin(), source.read.cend()), 11 * perPage - 1);
        QCOMPARE(textOf(middle, QStringLiteral("row%1_1").arg(10 * perPage + 1)),
                 QStringLiteral(" %1  购货单位%1").arg(10 * perPage + 1));
        QCOMPARE(textOf(middle, QStringLiteral("footer")), QStringLiteral("第 11 页  共 %1 页").arg(count));
        // A middle page never asks the source for a sum, even when it shows a page subtotal.
        QCOMPARE(source.summed, QList<int>{});
        // The last page's sums come from the source, added over every row.
        source.read.clear();
        const Report last = builder.page(source, count - 1);
        // The last page calls sum once, for column index 2 (tje), and reads at most one page's
        // worth of rows.
        QCOMPARE(source.summed, QList<int>{2});
        QVERIFY(QSet<int>(source.read.cbegin(), source.read.cend()).size() <= perPage);
        QCOMPARE(textOf(last, QStringLiteral("sum_2")), textOf(builder.build(rows(1000)).last(), QStringLiteral("sum_2")));
        // Page indices outside 0..count−1 raise Error.
        QVERIFY_THROWS_EXCEPTION(Error, builder.page(source, count));
        QVERIFY_THROWS_EXCEPTION(Error, builder.page(source, -1));
    }

    void numberFormats_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("two decimals") << "0.00" << 3.0 << "3.00";
        QTest::newRow("grouping") << "#,##0.00" << 1234567.891 << "1,234,567.89";
        QTest::newRow("negative grouping") << "#,##0.00" << -1234.5 << "-1,234.50";
        // A value that rounds to zero prints without a minus sign.
        QTest::newRow("no minus zero") << "0.00" << -0.001 << "0.00";
        QTest::newRow("integer") << "0" << 17.0 << "17";
        QTest::newRow("small grouping") << "#,##0" << 999.0 << "999";
        // An empty pattern leaves the number in its shortest text form.
        QTest::newRow("empty keeps the value") << "" << 0.8547009 << "0.8547009";
    }
    void numberFormats()
    {
        QFETCH(QString, pattern);
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(NumberFormat(pattern).format(value), expected);
    }

    void prtRoundTrip()
    {
        QTemporaryDir dir;
        GridReport report = invoiceSummary();
        report.page.orientation = QPageLayout::Landscape;
        report.titleFont.pixelSize = 30;
        report.pageFooter = QStringLiteral("[page]/[pages]");
        const QString path = dir.filePath(QStringLiteral("x.prt"));
        GridReportFile::write(report, path);
        // Writing and then reading must give back an equal report, including the landscape page,
        // the title size and the footer variables.
        QCOMPARE(GridReportFile::read(path), report);
    }

    void shippedReports_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("title");
        QTest::newRow("all invoices") << "sk.prt" << "发票汇总";
        QTest::newRow("unpaid invoices") << "wsk.prt" << "未收款发票";
    }
    void shippedReports()
    {
        QFETCH(QString, file);
        QFETCH(QString, title);
        // Reads each shipped .prt file from the VEXA_RESOURCES directory.
        const GridReport report = GridReportFile::read(QDir(qEnvironmentVariable("VEXA_RESOURCES")).filePath(file));
        QCOMPARE(report.title, title);
        QCOMPARE(report.columns.size(), 2);
        QCOMPARE(report.columns[0].field, QStringLiteral("hcom"));
        QCOMPARE(report.columns[1].field, QStringLiteral("tje"));
        QVERIFY(report.columns[1].sum);
        QVERIFY(report.headerTexts.join(u'\n').contains(QStringLiteral("[fd]")));
        QVERIFY(report.headerTexts.join(u'\n').contains(QStringLiteral("[td]")));
        const QList<Report> pages = GridReportBuilder(report, {{QStringLiteral("fd"), QStringLiteral("2024-1-1")},
                                                               {QStringLiteral("td"), QStringLiteral("2024-1-31")}})
                                        .build(rows(2));
        QCOMPARE(pages.size(), 1);
        // The two rows sum to 1.01 + 2.02 = 3.03, which shows that both shipped reports sum the
        // tje column.
        QCOMPARE(textOf(pages[0], QStringLiteral("sum_2")), QStringLiteral("3.03"));
    }
};

QObject *newGridReportTest()
{
    return new GridReportTest;
}

#include "tst_gridreport.moc"
