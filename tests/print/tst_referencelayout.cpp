// The reference invoice layout, the drawn form behind it and the four
// shipped invoice templates made from it.
#include "invoiceformpicture.h"
#include "invoicetemplates.h"
#include "referenceinvoicelayout.h"
#include "reportfonts.h"
#include "templatefile.h"

#include <QDir>
#include <QFontMetricsF>
#include <QTest>

using namespace vexa;

// Registers the template kind so it can be a QTest data column and be read with QFETCH.
Q_DECLARE_METATYPE(InvoiceTemplates::Kind)

namespace {

// True only when the line passes through the open interior of rect; the strict comparisons mean a
// line lying on an edge, or ending at one, does not count. A line whose two y values are equal is
// treated as horizontal, and every other line is judged as vertical at x1.
bool crosses(const QLineF &line, const QRectF &rect)
{
    if (line.y1() == line.y2()) {
        return line.y1() > rect.top() && line.y1() < rect.bottom()
               && qMax(line.x1(), line.x2()) > rect.left() && qMin(line.x1(), line.x2()) < rect.right();
    }
    return line.x1() > rect.left() && line.x1() < rect.right()
           && qMax(line.y1(), line.y2()) > rect.top() && qMin(line.y1(), line.y2()) < rect.bottom();
}

} // namespace

class ReferenceLayoutTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before the first test, so every later font lookup sees the installed
    // substitutions, including the metrics in the cipher-line test.
    void initTestCase() { ReportFonts::installSubstitutions(); }

    void holdsEveryObjectTheFillingWrites()
    {
        const Report report = ReferenceInvoiceLayout::build();
        // Thirty-one named objects; the loops below add eight more, then sixty-four table cells.
        QStringList names{"fpno", "jym", "kprq", "gmc", "gnsno", "gdzdh", "gyhzh", "gdzdh2", "gyhzh2",
                          "JEHJ", "SEHJ", "DXJE", "XXJE", "XMC", "XNSNO", "XDZDH", "XYHZH", "XDZDH2",
                          "XYHZH2", "BZ1", "BZ2", "BZ3", "BZ4", "SKR", "FH", "KPR", "ptc", "m5", "m6", "m7", "m8"};
        // Adds m1, em1, m2, em2 and so on, eight names in all.
        for (int n = 1; n <= 4; ++n)
            names << QStringLiteral("m%1").arg(n) << QStringLiteral("em%1").arg(n);
        // Eight table rows, each with one object per prefix, giving names such as H1, DW1 and SE8.
        for (int k = 1; k <= 8; ++k) {
            for (const char *prefix : {"H", "G", "DW", "SL", "DJ", "JE", "S", "SE"})
                names << QString::fromLatin1(prefix) + QString::number(k);
        }
        for (const QString &name : names)
            QVERIFY2(report.contains(name), qPrintable(name));
        // The count check catches any object beyond the list. 31 + 8 + 64 = 103 names, plus the
        // four pictures, means the layout must hold exactly 107 objects.
        QCOMPARE(report.objects().size(), names.size() + 4);  // and Picture1..Picture4
    }

    // Each row pins one object's rectangle in report units, its horizontal alignment (stored as
    // int), its font family and its pixel size. The rows sample the header, table and footer
    // areas.
    void objectsSitAtTheirReferencePlaces_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRectF>("rect");
        QTest::addColumn<int>("align");
        QTest::addColumn<QString>("family");
        QTest::addColumn<double>("size");
        using H = ReportObject::HAlign;
        QTest::newRow("fpno") << "fpno" << QRectF(627.40, 52.91, 120.94, 18.90) << int(H::Left) << "宋体" << 13.0;
        QTest::newRow("gdzdh2") << "gdzdh2" << QRectF(309.92, 162.52, 192.76, 18.90) << int(H::Left) << "宋体" << 13.0;
        QTest::newRow("m3") << "m3" << QRectF(521.58, 160.52, 291.02, 18.90) << int(H::Left) << "Courier New" << 16.0;
        QTest::newRow("DW1 centred") << "DW1" << QRectF(359.06, 223.99, 37.80, 15.12) << int(H::Center) << "宋体" << 13.0;
        QTest::newRow("SL4 right") << "SL4" << QRectF(404.41, 269.13, 64.25, 15.12) << int(H::Right) << "宋体" << 13.0;
        QTest::newRow("S8 centred") << "S8" << QRectF(675.54, 328.82, 30.24, 15.12) << int(H::Center) << "宋体" << 13.0;
        QTest::newRow("SE5 right") << "SE5" << QRectF(718.11, 284.02, 98.27, 15.12) << int(H::Right) << "宋体" << 13.0;
        QTest::newRow("DXJE") << "DXJE" << QRectF(291.02, 371.39, 313.70, 22.68) << int(H::Left) << "宋体" << 13.0;
        QTest::newRow("XDZDH2") << "XDZDH2" << QRectF(321.26, 434.65, 181.42, 18.90) << int(H::Left) << "宋体" << 13.0;
        QTest::newRow("KPR") << "KPR" << QRectF(510.24, 472.44, 109.61, 18.90) << int(H::Left) << "宋体" << 13.0;
    }
    void objectsSitAtTheirReferencePlaces()
    {
        QFETCH(QString, name);
        QFETCH(QRectF, rect);
        QFETCH(int, align);
        QFETCH(QString, family);
        QFETCH(double, size);
        const Report report = ReferenceInvoiceLayout::build();
        const ReportObject *o = report.object(name);
        QVERIFY(o);
        QCOMPARE(o->rect, rect);
        QCOMPARE(int(o->hAlign), align);
        // Every sampled object is centred vertically, whatever its horizontal alignment.
        QCOMPARE(int(o->vAlign), int(ReportObject::VAlign::Center));
        QCOMPARE(o->font.family, family);
        QCOMPARE(o->font.pixelSize, size);
    }

    void pageAndSpecialObjects()
    {
        const Report report = ReferenceInvoiceLayout::build();
        QCOMPARE(report.pageSetup().paper, QPageSize::A4);
        QCOMPARE(report.pageSetup().orientation, QPageLayout::Landscape);
        // QMarginsF takes left, top, right, bottom, so only the left and top margins are 10 mm.
        QCOMPARE(report.pageSetup().marginsMm, QMarginsF(10, 10, 0, 0));
        const ReportObject *form = report.object(QStringLiteral("ptc"));
        // At 96 units per inch, 907.09 x 529.13 units is 240 x 140 mm, the same size the non-A4
        // templates use as paper.
        QCOMPARE(form->rect, QRectF(0, 0, 907.09, 529.13));
        // The drawn form is part of the layout but hidden here; each template decides whether it
        // shows.
        QVERIFY(!form->visible);
        QVERIFY(!form->picture.isNull());
        const ReportObject *areaCode = report.object(QStringLiteral("m5"));
        // m5 is kept in the report but is neither shown nor printed.
        QVERIFY(!areaCode->visible && !areaCode->printable);
        QCOMPARE(report.object(QStringLiteral("em2"))->rect, QRectF(595.17, 123.72, 71.81, 18.90));
        // em2 has a place on the page but starts without a picture.
        QVERIFY(report.object(QStringLiteral("em2"))->picture.isNull());
        QCOMPARE(report.object(QStringLiteral("XXJE"))->displayFormat, QStringLiteral("%2.2n"));
        for (const char *sign : {"Picture1", "Picture2", "Picture3", "Picture4"})
            QVERIFY(!report.object(QString::fromLatin1(sign))->picture.isNull());
    }

    void formLinesAndLabelsLeaveEveryValueBoxFree()
    {
        const Report report = ReferenceInvoiceLayout::build();
        const QList<QLineF> lines = InvoiceFormPicture::lines();
        const QList<InvoiceFormPicture::Label> labels = InvoiceFormPicture::labels();
        // Checks every printable object except the form itself; the hidden m5 is skipped because
        // it never prints.
        for (const ReportObject &o : report.objects()) {
            if (o.name == QLatin1String("ptc") || !o.printable)
                continue;
            // Within a unit (a quarter of a millimetre) counts as touching, not crossing.
            const QRectF inner = o.rect.adjusted(1, 1, -1, -1);
            // No ruled line of the form may pass through the shrunk box, and no printed label may
            // overlap it.
            for (const QLineF &line : lines)
                QVERIFY2(!crosses(line, inner), qPrintable(o.name));
            for (const InvoiceFormPicture::Label &label : labels)
                QVERIFY2(!label.rect.intersects(inner), qPrintable(o.name + u' ' + label.text));
        }
        // 240 x 140 mm at 150 dots per inch is 1417.3 x 826.8 pixels, which round to 1417 x 827.
        QCOMPARE(InvoiceFormPicture::draw(150).size(), QSize(1417, 827));
    }

    void cipherLinesHoldTheirKindsLength_data()
    {
        QTest::addColumn<InvoiceTemplates::Kind>("kind");
        // One row per template kind, named by its file name.
        for (InvoiceTemplates::Kind kind : InvoiceTemplates::all())
            QTest::newRow(qPrintable(InvoiceTemplates::fileName(kind))) << kind;
    }
    void cipherLinesHoldTheirKindsLength()
    {
        QFETCH(InvoiceTemplates::Kind, kind);
        const Report report = InvoiceTemplates::build(kind);
        // Each cipher line m1..m4 must take exactly this many characters at 96 dpi. A string of
        // length eights fits the box width and one more eight does not, so the box width and font
        // together fix the kind's character count.
        const int length = InvoiceTemplates::cipherCharacters(kind);
        for (int n = 1; n <= 4; ++n) {
            const ReportObject *line = report.object(QStringLiteral("m%1").arg(n));
            const QFontMetricsF metrics(ReportFonts::font(line->font, 96));
            QVERIFY(metrics.horizontalAdvance(QString(length, u'8')) <= line->rect.width());
            QVERIFY(metrics.horizontalAdvance(QString(length + 1, u'8')) > line->rect.width());
        }
    }

    // Reuses the same one-row-per-kind table.
    void shippedTemplatesAreTheOnesTheCodeMakes_data() { cipherLinesHoldTheirKindsLength_data(); }
    void shippedTemplatesAreTheOnesTheCodeMakes()
    {
        QFETCH(InvoiceTemplates::Kind, kind);
        const Report made = InvoiceTemplates::build(kind);
        // Reads the template file that ships in the directory named by VEXA_RESOURCES.
        const Report shipped =
            TemplateFile::read(QDir(qEnvironmentVariable("VEXA_RESOURCES")).filePath(InvoiceTemplates::fileName(kind)));
        QCOMPARE(shipped.pageSetup(), made.pageSetup());
        QCOMPARE(shipped.objects().size(), made.objects().size());
        // Objects are compared by index, so the shipped file must keep the built object order.
        for (int i = 0; i < made.objects().size(); ++i) {
            ReportObject a = shipped.objects()[i];
            ReportObject b = made.objects()[i];
            // The drawn form may differ by a few anti-aliased pixels between machines.
            QCOMPARE(a.picture.image().size(), b.picture.image().size());
            // Only picture sizes are compared above; clearing both pictures lets == judge every
            // other field.
            a.picture = b.picture = ReportPicture();
            QVERIFY2(a == b, qPrintable(b.name));
        }
        const ReportObject *form = shipped.object(QStringLiteral("ptc"));
        QVERIFY(!form->picture.isNull());
        // Only the two A4 kinds show the drawn form. The others must print on 240 x 140 mm paper
        // without margins.
        const bool a4 = kind == InvoiceTemplates::Kind::A4_108 || kind == InvoiceTemplates::Kind::A4_84;
        QCOMPARE(form->visible, a4);
        if (!a4) {
            QCOMPARE(shipped.pageSetup().paperSizeMm(), QSizeF(240, 140));
            QCOMPARE(shipped.pageSetup().marginsMm, QMarginsF());
        }
    }
};

namespace vexa::tests {
// Runs every test slot of this class and returns QTest::qExec's result, which is zero when all of
// them passed.
int runReferenceLayoutTest(int argc, char **argv)
{
    ReferenceLayoutTest test;
    return QTest::qExec(&test, argc, argv);
}
} // namespace vexa::tests

#include "tst_referencelayout.moc"
