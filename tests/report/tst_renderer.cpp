// The renderer: where text and pictures land, what is drawn for which
// target, the printer offset, and the PDF text layer.
#include "imageexporter.h"
#include "pdfexporter.h"
#include "report.h"
#include "reportrenderer.h"
#include "reporttestsupport.h"

#include <QPainter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace vexa;

namespace {

using H = ReportObject::HAlign;
using V = ReportObject::VAlign;

// Paints one report page into a white RGB32 image sized from the paper size in millimetres at the
// given dpi. For example, a 210 mm edge at 96 dpi is 210 / 25.4 × 96 = 793.7, which rounds to 794
// pixels. Each call builds a new ReportRenderer from the target and the printer name, which is
// empty unless one is passed.
QImage render(const Report &report, RenderTarget target, const QString &printer = QString(), double dpi = 96)
{
    const QSizeF mm = report.pageSetup().paperSizeMm();
    QImage image(QSize(qRound(mm.width() / 25.4 * dpi), qRound(mm.height() / 25.4 * dpi)), QImage::Format_RGB32);
    // Dots per metre are dpi / 0.0254, so 96 dpi becomes 3780. Qt derives the image's logical dpi
    // from these values, so the painter's device reports the resolution chosen here.
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    ReportRenderer(target, printer).paint(painter, report);
    return image;
}

// Wraps a black 10 × 20 image in a picture object. On a white page its ink shows exactly where the
// picture lands, and its 1:2 shape makes a kept aspect ratio easy to tell apart from a plain
// stretch.
ReportObject pictureObject(const QRectF &rect, bool stretch, bool keepAspect)
{
    ReportObject o;
    o.kind = ReportObject::Kind::Picture;
    o.name = QStringLiteral("pic");
    o.rect = rect;
    QImage image(10, 20, QImage::Format_RGB32);
    image.fill(Qt::black);
    o.picture = ReportPicture::fromImage(image);
    o.stretch = stretch;
    o.keepAspect = keepAspect;
    return o;
}

} // namespace

class RendererTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void textSitsInItsRectangleWithItsAlignment_data()
    {
        // Alignments are stored as int and cast back to H and V in the test function.
        QTest::addColumn<int>("h");
        QTest::addColumn<int>("v");
        QTest::newRow("left top") << int(H::Left) << int(V::Top);
        QTest::newRow("centre centre") << int(H::Center) << int(V::Center);
        QTest::newRow("right bottom") << int(H::Right) << int(V::Bottom);
        QTest::newRow("left centre") << int(H::Left) << int(V::Center);
    }
    void textSitsInItsRectangleWithItsAlignment()
    {
        QFETCH(int, h);
        QFETCH(int, v);
        const QRectF rect(100, 100, 300, 60);
        // Mixes Chinese characters, Latin letters and digits, so the ink covers glyphs of
        // different shapes.
        ReportObject text = test::textObject(QStringLiteral("t"), rect, QStringLiteral("金额HH12"));
        text.hAlign = H(h);
        text.vAlign = V(v);
        const Report report = test::reportWith({text});
        // At 96 dpi one unit is one pixel; at 288 dpi three.
        for (const double scale : {1.0, 3.0}) {
            // Dividing the ink box by the scale brings it back to report units, so at scale 3 an
            // ink left of 330 pixels reads as 110.
            const QRect ink = test::inkBox(render(report, RenderTarget::File, QString(), 96 * scale));
            const QRectF inUnits(ink.left() / scale, ink.top() / scale, ink.width() / scale, ink.height() / scale);
            QVERIFY2(rect.contains(inUnits), qPrintable(QStringLiteral("ink %1,%2 %3x%4").arg(inUnits.left()).arg(inUnits.top()).arg(inUnits.width()).arg(inUnits.height())));
            // Only the side the alignment names is checked, within 4 units. Top and Bottom allow
            // twice that; centring is held to the plain slack. Justify has no data row, so its
            // case checks nothing.
            const double slack = 4;
            switch (H(h)) {
            case H::Left: QVERIFY(inUnits.left() - rect.left() < slack); break;
            case H::Center: QVERIFY(qAbs(inUnits.center().x() - rect.center().x()) < slack); break;
            case H::Right: QVERIFY(rect.right() - inUnits.right() < slack); break;
            case H::Justify: break;
            }
            switch (V(v)) {
            case V::Top: QVERIFY(inUnits.top() - rect.top() < 2 * slack); break;
            case V::Center: QVERIFY(qAbs(inUnits.center().y() - rect.center().y()) < slack); break;
            case V::Bottom: QVERIFY(rect.bottom() - inUnits.bottom() < 2 * slack); break;
            }
        }
    }

    // The ink box at 384 dpi, divided by 4, must match the one at 96 dpi within 1.5 pixels on its
    // left, right and top edges.
    void pageGeometryIsTheSameAtEveryResolution()
    {
        ReportObject text = test::textObject(QStringLiteral("t"), QRectF(200, 300, 250, 30), QStringLiteral("壹万元整 ABC 123"));
        text.hAlign = H::Center;
        Report report = test::reportWith({text});
        // The margins are 10 mm on the left and 20 mm at the top.
        report.pageSetup().marginsMm = QMarginsF(10, 20, 0, 0);
        const QRect at96 = test::inkBox(render(report, RenderTarget::Screen, QString(), 96));
        const QRect at384 = test::inkBox(render(report, RenderTarget::Screen, QString(), 384));
        QVERIFY(qAbs(at384.left() / 4.0 - at96.left()) <= 1.5);
        QVERIFY(qAbs(at384.right() / 4.0 - at96.right()) <= 1.5);
        QVERIFY(qAbs(at384.top() / 4.0 - at96.top()) <= 1.5);
        // Margins move the objects: 10 mm is 37.8 units.
        QVERIFY(at96.left() > 200 + 37);
    }

    void picturesAreDrawnAsTheObjectSays_data()
    {
        QTest::addColumn<bool>("stretch");
        QTest::addColumn<bool>("keepAspect");
        QTest::addColumn<QRect>("expected");
        // The 10 × 20 image sits in a 100 × 100 rectangle. Stretched, it fills the rectangle. With
        // the aspect kept it scales to 50 × 100 and is centred, so its left is 100 + (100 − 50) /
        // 2 = 125. Unstretched, it keeps its 10 × 20 pixels at the rectangle's top-left.
        QTest::newRow("stretched") << true << false << QRect(100, 100, 100, 100);
        QTest::newRow("aspect kept, centred") << true << true << QRect(125, 100, 50, 100);
        QTest::newRow("natural size") << false << false << QRect(100, 100, 10, 20);
    }
    void picturesAreDrawnAsTheObjectSays()
    {
        QFETCH(bool, stretch);
        QFETCH(bool, keepAspect);
        QFETCH(QRect, expected);
        const Report report = test::reportWith({pictureObject(QRectF(100, 100, 100, 100), stretch, keepAspect)});
        const QRect ink = test::inkBox(render(report, RenderTarget::File));
        QVERIFY2(qAbs(ink.left() - expected.left()) <= 1 && qAbs(ink.right() - expected.right()) <= 1
                     && qAbs(ink.top() - expected.top()) <= 1 && qAbs(ink.bottom() - expected.bottom()) <= 1,
                 qPrintable(QStringLiteral("%1,%2 %3x%4").arg(ink.left()).arg(ink.top()).arg(ink.width()).arg(ink.height())));
    }

    void hiddenAndNonPrintableObjects_data()
    {
        QTest::addColumn<bool>("visible");
        QTest::addColumn<bool>("printable");
        QTest::addColumn<int>("target");
        QTest::addColumn<bool>("drawn");
        // Hidden objects are never drawn. An object that is not printable still shows on Screen
        // but is left out on Paper and File.
        QTest::newRow("hidden, screen") << false << true << int(RenderTarget::Screen) << false;
        QTest::newRow("hidden, paper") << false << true << int(RenderTarget::Paper) << false;
        QTest::newRow("not printable, screen") << true << false << int(RenderTarget::Screen) << true;
        QTest::newRow("not printable, paper") << true << false << int(RenderTarget::Paper) << false;
        QTest::newRow("not printable, file") << true << false << int(RenderTarget::File) << false;
        QTest::newRow("printable, file") << true << true << int(RenderTarget::File) << true;
    }
    void hiddenAndNonPrintableObjects()
    {
        QFETCH(bool, visible);
        QFETCH(bool, printable);
        QFETCH(int, target);
        QFETCH(bool, drawn);
        ReportObject text = test::textObject(QStringLiteral("t"), QRectF(50, 50, 200, 30), QStringLiteral("文字"));
        text.visible = visible;
        text.printable = printable;
        const Report report = test::reportWith({text});
        // An object counts as drawn when its page leaves a non-null ink box.
        QCOMPARE(!test::inkBox(render(report, RenderTarget(target))).isNull(), drawn);
    }

    void fillVisibilityGovernsDrawing()
    {
        ReportObject text = test::textObject(QStringLiteral("t"), QRectF(50, 50, 200, 30), QStringLiteral("文字"));
        text.visible = false;
        Report report = test::reportWith({text});
        // The fill's visibility overrides the template's both ways: the object hidden in the
        // template shows when the fill sets it visible and is gone when the fill hides it. "T"
        // reaches the object named "t" because names ignore ASCII case.
        report.setVisible(QStringLiteral("T"), true);
        QVERIFY(!test::inkBox(render(report, RenderTarget::File)).isNull());
        report.setVisible(QStringLiteral("T"), false);
        QVERIFY(test::inkBox(render(report, RenderTarget::File)).isNull());
    }

    void printerOffsetAppliesOnPaperOnly_data()
    {
        QTest::addColumn<int>("target");
        QTest::addColumn<QString>("printer");
        QTest::addColumn<QPoint>("shift");
        // 10 mm = 37.8 px at 96 dpi, 5 mm = 18.9 px; negative offsets move left and up.
        QTest::newRow("paper, own offset") << int(RenderTarget::Paper) << "Stylus" << QPoint(0, 38);
        // Only one printer name has an offset of its own; any other name falls back to the default
        // offset. File and Screen ignore offsets altogether.
        QTest::newRow("paper, default offset") << int(RenderTarget::Paper) << "Other" << QPoint(-19, 0);
        QTest::newRow("file") << int(RenderTarget::File) << "Stylus" << QPoint(0, 0);
        QTest::newRow("screen") << int(RenderTarget::Screen) << "Stylus" << QPoint(0, 0);
    }
    void printerOffsetAppliesOnPaperOnly()
    {
        QFETCH(int, target);
        QFETCH(QString, printer);
        QFETCH(QPoint, shift);
        // A stretched 40 × 40 picture gives an ink box with a fixed top-left corner. The shifted
        // report is a copy that differs only in its offsets, so the movement of that corner is the
        // offset applied.
        const Report plain = test::reportWith({pictureObject(QRectF(100, 100, 40, 40), true, false)});
        Report shifted = plain;
        shifted.printOffsets().setDefaultOffset(QPointF(-5, 0));
        shifted.printOffsets().setOffset(QStringLiteral("Stylus"), QPointF(0, 10));
        const QRect before = test::inkBox(render(plain, RenderTarget(target), printer));
        const QRect after = test::inkBox(render(shifted, RenderTarget(target), printer));
        // A Manhattan distance of one pixel absorbs rounding, such as 37.8 pixels drawn as 38.
        QVERIFY2((after.topLeft() - before.topLeft() - shift).manhattanLength() <= 1,
                 qPrintable(QStringLiteral("moved by %1,%2").arg(after.left() - before.left()).arg(after.top() - before.top())));
    }

    // Writes every text in every family into one PDF: 28 objects in a grid, with column f at x =
    // 20 + 180 f and row i at y = 20 + 40 i. poppler's tools then check that every font is
    // embedded and that each text reads back once per family.
    void pdfEmbedsFontsAndGivesBackEveryCharacter()
    {
        const QStringList texts{
            QStringLiteral("壹万贰仟叁佰肆拾伍元陆角柒分"), QStringLiteral("金额合计"),
            QStringLiteral("9876543210"), QStringLiteral("¥12,345.67"), QStringLiteral("〈备注〉"),
            QStringLiteral("<>+-*/0123456789<>+-*/0123456789"), QStringLiteral("北京市海淀区 100080"),
        };
        QList<ReportObject> objects;
        const QStringList families{QStringLiteral("宋体"), QStringLiteral("Courier New"), QStringLiteral("Arial"),
                                   QStringLiteral("NoSuchFont")};
        for (int i = 0; i < texts.size(); ++i) {
            for (int f = 0; f < families.size(); ++f) {
                ReportObject o = test::textObject(QStringLiteral("t%1_%2").arg(i).arg(f),
                                                  QRectF(20 + f * 180, 20 + i * 40, 175, 30), texts[i]);
                o.font = ReportFont{families[f], 12, f == 2};
                objects.append(o);
            }
        }
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("t.pdf"));
        PdfExporter::write({test::reportWith(objects)}, path);

        const QString fonts = test::run(QStringLiteral("pdffonts"), {path});
        // A null result from test::run is treated as the tool being unavailable, and the test is
        // skipped instead of failed.
        if (fonts.isNull())
            QSKIP("poppler-utils are not installed");
        // The first two lines of pdffonts output are its column header and rule. Each remaining
        // line is one font, and its fifth space-separated field is read as the embedded flag.
        const QStringList fontLines = fonts.split(u'\n', Qt::SkipEmptyParts).mid(2);
        QVERIFY(!fontLines.isEmpty());
        for (const QString &line : fontLines)
            QVERIFY2(line.split(u' ', Qt::SkipEmptyParts).value(4) == QLatin1String("yes"), qPrintable(line));

        // With -layout each object's text stays on one line, so each string must be found exactly
        // four times, once per family.
        const QString layer = test::run(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
        for (const QString &text : texts)
            QCOMPARE(layer.count(text), families.size());
    }

    // Exports one right-aligned, vertically centred word behind a one-inch left margin. It then
    // reads pdftotext's word boxes to check that the word lands in its rectangle, measured in
    // points.
    void pdfTextLandsInItsRectangle()
    {
        ReportObject text = test::textObject(QStringLiteral("t"), QRectF(100, 200, 300, 40), QStringLiteral("Right"));
        text.hAlign = H::Right;
        text.vAlign = V::Center;
        Report report = test::reportWith({text});
        report.pageSetup().marginsMm = QMarginsF(25.4, 0, 0, 0);  // one inch: 96 units
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("t.pdf"));
        PdfExporter::write({report}, path);
        const QString html = test::run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
        if (html.isNull())
            QSKIP("poppler-utils are not installed");
        static const QRegularExpression word(QStringLiteral(
            "xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">Right<"));
        const QRegularExpressionMatch m = word.match(html);
        QVERIFY2(m.hasMatch(), qPrintable(html));
        // Points are 3/4 of a report unit.
        const QRectF box(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                         QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
        // The margin adds 96 units to x only. The rectangle runs across from (96 + 100) × 0.75 =
        // 147 to (96 + 400) × 0.75 = 372 points, and down from 150 to 180 points.
        const QRectF rect(QPointF((96 + 100) * 0.75, 200 * 0.75), QPointF((96 + 400) * 0.75, 240 * 0.75));
        // The word box must fit the rectangle with half a point to spare, end within 2 points of
        // its right edge and have its centre within 3 points of the rectangle's middle.
        QVERIFY2(rect.adjusted(-0.5, -0.5, 0.5, 0.5).contains(box), qPrintable(m.captured(0)));
        QVERIFY(qAbs(rect.right() - box.right()) < 2);
        QVERIFY(qAbs(rect.center().y() - box.center().y()) < 3);
    }
};

// Returns a new test object with no parent, which the caller must delete.
QObject *newRendererTest()
{
    return new RendererTest;
}

#include "tst_renderer.moc"
