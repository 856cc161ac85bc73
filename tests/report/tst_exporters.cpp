// Exports (Excel cell grid, pictures, multi-page PDF) and the calibration page.
#include "calibrationpage.h"
#include "error.h"
#include "imageexporter.h"
#include "pdfexporter.h"
#include "reportpages.h"
#include "reportrenderer.h"
#include "reporttestsupport.h"
#include "xlsxexporter.h"

#include <QFile>
#include <QImageReader>
#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace vexa;

class ExportersTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Cells form a grid in reading order. a (top 10) and b (top 12) share the first row, c (50)
    // and d (52) the second, and e (90) the third. The lefts 10, 101 and 200 give three columns,
    // and empty cells come out as empty strings.
    void excelCellsFollowReadingOrder()
    {
        ReportObject hidden = test::textObject(QStringLiteral("h"), QRectF(10, 30, 50, 20), QStringLiteral("hidden"));
        // The hidden object and the screen-only object sit on a's row but must leave no cell.
        hidden.visible = false;
        ReportObject screenOnly = test::textObject(QStringLiteral("s"), QRectF(10, 30, 50, 20), QStringLiteral("screen"));
        screenOnly.printable = false;
        Report page = test::reportWith({
            test::textObject(QStringLiteral("d"), QRectF(101, 52, 50, 20), QStringLiteral("D")),
            test::textObject(QStringLiteral("b"), QRectF(200, 12, 50, 20), QStringLiteral("B")),
            test::textObject(QStringLiteral("a"), QRectF(10, 10, 50, 20), QStringLiteral("A")),
            test::textObject(QStringLiteral("c"), QRectF(10, 50, 50, 20), QStringLiteral("C")),
            test::textObject(QStringLiteral("e"), QRectF(10, 90, 50, 20), QString()),
            hidden,
            screenOnly,
        });
        // Text set after the report is built must still reach the export.
        page.setText(QStringLiteral("e"), QStringLiteral("filled"));
        const QList<QStringList> expected{{QStringLiteral("A"), QString(), QStringLiteral("B")},
                                          {QStringLiteral("C"), QStringLiteral("D"), QString()},
                                          {QStringLiteral("filled"), QString(), QString()}};
        QCOMPARE(XlsxExporter::cells({page}), expected);

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("t.xlsx"));
        XlsxExporter::write({page, page}, path);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // An xlsx file is a ZIP archive, so it starts with the bytes PK.
        QVERIFY(file.read(2) == "PK");
    }

    void picturesArePageSizedAndNamedPerPage()
    {
        QTemporaryDir dir;
        Report first = test::reportWith({test::textObject(QStringLiteral("a"), QRectF(10, 10, 100, 20), QStringLiteral("一"))});
        Report second = first;
        second.pageSetup().orientation = QPageLayout::Landscape;
        const QString path = dir.filePath(QStringLiteral("page.png"));
        // At 50 dpi, A4 portrait is 413.4 x 584.6 pixels, read back as 413 x 585. The second page
        // is landscape, so its size is swapped, and it is written to page-2.png beside the given
        // name.
        ImageExporter::write({first, second}, path, 50);
        QCOMPARE(QImageReader(path).size(), QSize(413, 585));
        QCOMPARE(QImageReader(dir.filePath(QStringLiteral("page-2.png"))).size(), QSize(585, 413));

        const QString jpeg = dir.filePath(QStringLiteral("page.jpg"));
        // The .jpg extension alone chooses the JPEG format.
        ImageExporter::write({first}, jpeg, 72);
        QCOMPARE(QImageReader(jpeg).format(), QByteArray("jpeg"));
    }

    void badImageRequestsWriteNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("dpi");
        // Each bad request must raise Error before any file is created.
        QTest::newRow("resolution too high") << "a.png" << 100000.0;
        QTest::newRow("resolution zero") << "a.png" << 0.0;
        QTest::newRow("unknown format") << "a.xyz" << 96.0;
    }
    void badImageRequestsWriteNothing()
    {
        QFETCH(QString, name);
        QFETCH(double, dpi);
        QTemporaryDir dir;
        const QString path = dir.filePath(name);
        QVERIFY_THROWS_EXCEPTION(Error, ImageExporter::write({Report()}, path, dpi));
        QVERIFY(!QFile::exists(path));
    }

    void pdfHoldsEveryPageAtItsSize()
    {
        Report a4;
        Report custom;
        custom.pageSetup().paper = QPageSize::Custom;
        custom.pageSetup().customSizeMm = QSizeF(240, 140);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("t.pdf"));
        // Pages of mixed size: A4 is 595 x 842 points, and 240 x 140 mm is 680.3 x 396.9 points,
        // as the patterns below expect.
        PdfExporter::write({a4, custom, a4}, path);
        const QString info = test::run(QStringLiteral("pdfinfo"), {QStringLiteral("-l"), QStringLiteral("3"), path});
        // Without pdfinfo on the path the size check cannot run, so the test is skipped rather
        // than failed.
        if (info.isNull())
            QSKIP("poppler-utils are not installed");
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages: +3\n"))), qPrintable(info));
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page +1 size: +595(\\.\\d+)? x 842"))), qPrintable(info));
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page +2 size: +680(\\.\\d+)? x 397"))), qPrintable(info));
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page +3 size: +595(\\.\\d+)? x 842"))), qPrintable(info));
    }

    void pdfLaysOutEachPageAsItIsWritten()
    {
        // Notes each page laid out and each page written, in turn.
        class Pages : public ReportPages
        {
        public:
            // A stub source of three empty pages. page() is const, so steps is mutable to record
            // each call.
            int count() const override { return 3; }
            Report page(int index) const override
            {
                steps.append(QStringLiteral("lay out %1").arg(index + 1));
                return Report();
            }
            mutable QStringList steps;
        } pages;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("t.pdf"));
        // The callback gets the 1-based number of the page just written. The expected steps show
        // that each page is laid out only after the one before it has been written.
        PdfExporter::write(pages, path, [&](int written) { pages.steps.append(QStringLiteral("wrote %1").arg(written)); });
        QCOMPARE(pages.steps, (QStringList{"lay out 1", "wrote 1", "lay out 2", "wrote 2", "lay out 3", "wrote 3"}));
        const QString info = test::run(QStringLiteral("pdfinfo"), {path});
        if (info.isNull())
            QSKIP("poppler-utils are not installed");
        QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages: +3\n"))), qPrintable(info));
    }

    void calibrationPageMarksObjectCornersWhereTheyWillPrint()
    {
        Report page = test::reportWith({test::textObject(QStringLiteral("a"), QRectF(200, 300, 100, 50), QStringLiteral("x"))});
        // 10 mm at 96 units per inch is 37.8 units; the offset applies only when rendering for
        // paper.
        page.printOffsets().setDefaultOffset(QPointF(10, 0));  // 37.8 units right, on paper only
        auto markAt = [&page](RenderTarget target, QPoint at) {
            QImage image(800, 1100, QImage::Format_RGB32);
            // 3780 dots per metre is 96 dpi, so one image pixel equals one report unit.
            image.setDotsPerMeterX(3780);
            image.setDotsPerMeterY(3780);
            image.fill(Qt::white);
            QPainter painter(&image);
            CalibrationPage::paint(painter, page, ReportRenderer(target, QStringLiteral("any")));
            painter.end();
            // The crosshair is a thin red line: look for red around the point.
            for (int dx = -1; dx <= 1; ++dx) {
                for (int dy = -1; dy <= 1; ++dy) {
                    const QColor c = image.pixelColor(at + QPoint(dx, dy));
                    // A pixel counts as red when its red channel exceeds its green channel by more
                    // than 60.
                    if (c.red() - c.green() > 60)
                        return true;
                }
            }
            return false;
        };
        // For a file, both corners of the 200, 300, 100 x 50 rectangle are marked: top-left
        // (200,300) and bottom-right (300,350).
        QVERIFY(markAt(RenderTarget::File, QPoint(200, 300)));
        QVERIFY(markAt(RenderTarget::File, QPoint(300, 350)));
        // On paper the mark moves 38 pixels right with the offset, and nothing is left at the
        // unshifted corner.
        QVERIFY(markAt(RenderTarget::Paper, QPoint(238, 300)));
        QVERIFY(!markAt(RenderTarget::Paper, QPoint(200, 300)));
    }
};

QObject *newExportersTest()
{
    return new ExportersTest;
}

#include "tst_exporters.moc"
