// Filling an invoice template from the current invoice: the line buffer,
// the header and cipher objects, the background, and what may go wrong.
#include "errorof.h"
#include "invoiceprintjob.h"
#include "invoicetemplates.h"
#include "printfixture.h"
#include "referenceinvoicelayout.h"
#include "report.h"

#include <QBuffer>
#include <QFile>
#include <QTest>

using namespace vexa;
using namespace vexa::tests;

namespace {

// Looks the object up by name and returns its text after filling.
QString textOf(const Report &report, const QString &name)
{
    return report.filledObject(report.indexOf(name)).text;
}

// Same lookup as textOf, but returns the whole filled object so tests can check visibility,
// picture and size.
ReportObject filled(const Report &report, const QString &name)
{
    return report.filledObject(report.indexOf(name));
}

// The reference layout with sample text in every text object, so a test can
// see which objects the filling wrote.
Report sampleTemplate()
{
    Report report = ReferenceInvoiceLayout::build();
    // Every text object starts as 样例, so an object the filling left untouched still reads 样例 and
    // one it cleared reads empty.
    for (ReportObject &o : report.objects()) {
        if (o.kind == ReportObject::Kind::Text)
            o.text = QStringLiteral("样例");
    }
    return report;
}

QStringList slotNames()
{
    QStringList names;
    // Lists every line-buffer object name, kSlots slots times kCells cells, so each one can be
    // checked.
    for (int slot = 0; slot < PrintLineBuffer::kSlots; ++slot) {
        for (int c = 0; c < PrintLineBuffer::kCells; ++c)
            names.append(PrintLineBuffer::objectName(slot, PrintLineBuffer::Cell(c)));
    }
    return names;
}


} // namespace

class InvoicePrintTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void slotsAndTotals_data()
    {
        QTest::addColumn<int>("lines");
        QTest::addColumn<QString>("amountTotal");
        QTest::addColumn<QString>("taxTotal");
        QTest::newRow("no lines") << 0 << "0.00" << "0.00";
        // numberedLines gives amounts 1, 2, 3 and taxes 0.1, 0.2, 0.3, so the totals are 6.00 and
        // 0.60.
        QTest::newRow("three lines") << 3 << "6.00" << "0.60";
        // Totals run over all ten lines, the slots show the first eight.
        QTest::newRow("ten lines") << 10 << "55.00" << "5.50";
    }
    void slotsAndTotals()
    {
        QFETCH(int, lines);
        QFETCH(QString, amountTotal);
        QFETCH(QString, taxTotal);
        PrintFixture f;
        f.addInvoice({{QStringLiteral("发票号码"), QStringLiteral("00001")}}, PrintFixture::numberedLines(lines));
        InvoicePrintJob job(f.data);
        const Report report = job.assemble(sampleTemplate());

        QCOMPARE(job.buffer().lineCount, lines);
        for (const QString &name : slotNames()) {
            // The slot number is everything from the first digit on, so JE3 gives 3; names are
            // expected to number from 1.
            const int slot = name.mid(name.indexOf(QRegularExpression(QStringLiteral("\\d")))).toInt();
            // Stays empty for slots beyond the lines and for cells the numbered lines leave unset,
            // so the sample text must be cleared there too.
            QString expected;
            // Line k holds 货物k, amount k and tax k/10, printed with two decimals: slot 3 shows
            // 3.00 and 0.30.
            if (slot <= lines && name.startsWith(u'H'))
                expected = QStringLiteral("货物%1").arg(slot);
            else if (slot <= lines && name.startsWith(QLatin1String("JE")))
                expected = QString::number(slot) + QStringLiteral(".00");
            else if (slot <= lines && name.startsWith(QLatin1String("SE")))
                expected = QString::number(slot / 10.0, 'f', 2);
            QCOMPARE(textOf(report, name), expected);
        }
        QCOMPARE(textOf(report, QStringLiteral("JEHJ")), amountTotal);
        QCOMPARE(textOf(report, QStringLiteral("SEHJ")), taxTotal);
        QCOMPARE(textOf(report, QStringLiteral("fpno")), QStringLiteral("00001"));
        // The last line is current afterwards.
        QCOMPARE(f.data.detailqry.currentRow(), lines - 1);
        // The warning exists only above eight lines; the ten-line row also checks its text.
        QCOMPARE(job.overflowWarning().has_value(), lines > 8);
        if (lines > 8)
            QCOMPARE(*job.overflowWarning(), QStringLiteral("本发票共有10行货物，发票上只打印前8行，其余请打印销货清单。"));
    }

    void textForms_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("object");
        QTest::addColumn<QString>("printed");
        // Each row stores one field on a single line and reads how slot 1's object prints it.
        QTest::newRow("null quantity") << "数量" << QVariant() << "SL1" << "";
        // 2.0 prints as 2 and 0.8547009 keeps all seven decimals, the generalText form.
        QTest::newRow("whole quantity") << "数量" << QVariant(2.0) << "SL1" << "2";
        QTest::newRow("price, shortest form") << "单价" << QVariant(0.8547009) << "DJ1" << "0.8547009";
        // The rate gets a percent sign; a null rate prints nothing rather than a bare %.
        QTest::newRow("rate") << "税率" << QVariant(17.0) << "S1" << "17%";
        QTest::newRow("null rate") << "税率" << QVariant() << "S1" << "";
        // Amounts and taxes print with two decimals and no grouping, whatever text they were
        // stored from.
        QTest::newRow("amount, two decimals") << "金额" << QVariant("3") << "JE1" << "3.00";
        QTest::newRow("amount, no grouping") << "金额" << QVariant("1234567.891") << "JE1" << "1234567.89";
        QTest::newRow("negative tax") << "税额" << QVariant("-0.5") << "SE1" << "-0.50";
        // Text fields print as stored, surrounding blanks included.
        QTest::newRow("text kept") << "规格型号" << QVariant(" A-1 ") << "G1" << " A-1 ";
        QTest::newRow("unit") << "单位" << QVariant("个") << "DW1" << "个";
    }
    void textForms()
    {
        QFETCH(QString, field);
        QFETCH(QVariant, value);
        QFETCH(QString, object);
        QFETCH(QString, printed);
        PrintFixture f;
        f.addInvoice({}, {{{QStringLiteral("货物应税名称"), QStringLiteral("螺丝")}, {field, value}}});
        InvoicePrintJob job(f.data);
        QCOMPARE(textOf(job.assemble(sampleTemplate()), object), printed);
    }

    void totalInFigures_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("printed");
        // 小写金额 prints with two decimals whatever its stored form, and without grouping; null
        // prints empty.
        QTest::newRow("screen form") << "117.00" << "117.00";
        QTest::newRow("short") << "3" << "3.00";
        QTest::newRow("no grouping") << "1234567.5" << "1234567.50";
        // A new invoice without lines has no total yet.
        QTest::newRow("empty") << "" << "";
    }
    void totalInFigures()
    {
        QFETCH(QString, stored);
        QFETCH(QString, printed);
        PrintFixture f;
        f.addInvoice({});
        // The totals as an older file or another program may have stored them.
        f.data.cnn.exec(QStringLiteral("update title set 小写金额=:t, 大写金额='壹佰壹拾柒元整'"),
                        {{QStringLiteral("t"), stored.isEmpty() ? QVariant() : QVariant(stored)}});
        f.data.titleqry.refresh();
        InvoicePrintJob job(f.data);
        const Report report = job.assemble(sampleTemplate());
        QCOMPARE(textOf(report, QStringLiteral("XXJE")), printed);
        QCOMPARE(textOf(report, QStringLiteral("DXJE")), QStringLiteral("壹佰壹拾柒元整"));
    }

    void cipherLines_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QVariant>("size");
        QTest::addColumn<bool>("pictures");
        QTest::addColumn<double>("edge");
        // With 二维码 the em objects take the pictures, sized to 大小 or 70 when it is null; other
        // kinds print the cipher text in the m objects instead.
        QTest::newRow("code, no size") << "二维码" << QVariant() << true << 70.0;
        QTest::newRow("code, size 90") << "二维码" << QVariant(90.0) << true << 90.0;
        QTest::newRow("108") << "108位" << QVariant(90.0) << false << 0.0;
        QTest::newRow("84") << "84位" << QVariant() << false << 0.0;
        QTest::newRow("no kind") << "" << QVariant() << false << 0.0;
    }
    void cipherLines()
    {
        QFETCH(QString, kind);
        QFETCH(QVariant, size);
        QFETCH(bool, pictures);
        QFETCH(double, edge);
        PrintFixture f;
        f.writeCodePictures();
        // Cipher n is <n>, so each m object shows which field it printed.
        QVariantMap header{{QStringLiteral("位数"), kind}, {QStringLiteral("大小"), size}};
        for (int n = 1; n <= 8; ++n)
            header.insert(QStringLiteral("密码%1").arg(n), QStringLiteral("<%1>").arg(n));
        f.addInvoice(header);
        // A template without em3: m3 keeps its own text, whatever the kind.
        Report base = sampleTemplate();
        base.objects().removeAt(base.indexOf(QStringLiteral("em3")));
        InvoicePrintJob job(f.data);
        const Report report = job.assemble(base);

        // em3 is removed from the template, so only slots 1, 2 and 4 are checked here.
        for (int n : {1, 2, 4}) {
            const ReportObject em = filled(report, QStringLiteral("em%1").arg(n));
            QCOMPARE(textOf(report, QStringLiteral("m%1").arg(n)), pictures ? QString() : QStringLiteral("<%1>").arg(n));
            QCOMPARE(em.visible, pictures);  // the template shows them; text form hides them
            QCOMPARE(em.picture.isNull(), !pictures);
            if (pictures)
                QCOMPARE(em.rect.size(), QSizeF(edge, edge));
        }
        QCOMPARE(textOf(report, QStringLiteral("m3")), QStringLiteral("样例"));
        // m5 to m8 have no em counterpart and get their cipher text for every kind.
        for (int n = 5; n <= 8; ++n)
            QCOMPARE(textOf(report, QStringLiteral("m%1").arg(n)), QStringLiteral("<%1>").arg(n));
    }

    void namesAreCaseBlind()
    {
        PrintFixture f;
        f.writeCodePictures();
        f.addInvoice({{QStringLiteral("销货单位名称"), QStringLiteral("卖方")}, {QStringLiteral("大写金额"), QStringLiteral("叁元整")},
                      {QStringLiteral("位数"), QStringLiteral("二维码")}, {QStringLiteral("小写金额"), QStringLiteral("3")}},
                     PrintFixture::numberedLines(2));
        InvoicePrintJob job(f.data);
        const Report upper = job.assemble(sampleTemplate());
        Report lowerBase = sampleTemplate();
        for (ReportObject &o : lowerBase.objects())
            o.name = o.name.toLower();
        const Report lower = job.assemble(lowerBase);
        // Objects are compared index by index, so both templates must keep the same order; only
        // the lowered name may differ.
        for (qsizetype i = 0; i < upper.objects().size(); ++i) {
            ReportObject expected = upper.filledObject(int(i));
            expected.name = expected.name.toLower();
            QCOMPARE(lower.filledObject(int(i)), expected);
        }
        // Lower-case names are still filled: xmc gets the 销货单位名称 value and h1 the first line's
        // name.
        QCOMPARE(textOf(lower, QStringLiteral("xmc")), QStringLiteral("卖方"));
        QCOMPARE(textOf(lower, QStringLiteral("h1")), QStringLiteral("货物1"));
    }

    void background_data()
    {
        QTest::addColumn<QVariant>("ticked");
        QTest::addColumn<bool>("withPath");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("chosenPicture");
        // The 是否打印格式 tick alone decides whether ptc shows; a null tick counts as not ticked.
        QTest::newRow("ticked, path") << QVariant(true) << true << true << true;
        QTest::newRow("not ticked, path") << QVariant(false) << true << false << false;
        QTest::newRow("null, path") << QVariant() << true << false << false;
        QTest::newRow("ticked, no path: template's picture") << QVariant(true) << false << true << false;
    }
    void background()
    {
        QFETCH(QVariant, ticked);
        QFETCH(bool, withPath);
        QFETCH(bool, shown);
        QFETCH(bool, chosenPicture);
        PrintFixture f;
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(Qt::red);
        const QString path = f.folder.file(QStringLiteral("背景.png"));
        picture.save(path);
        // The chosen background path comes from fpdz in fpdzqry.
        if (withPath)
            f.data.fpdzqry.setValue(QStringLiteral("fpdz"), path);
        f.addInvoice({{QStringLiteral("是否打印格式"), ticked}});
        InvoicePrintJob job(f.data);
        const Report base = sampleTemplate();
        const ReportObject ptc = filled(job.assemble(base), QStringLiteral("ptc"));
        QCOMPARE(ptc.visible, shown);
        // The chosen picture is told apart by its 40 × 30 size; when it is not chosen, ptc must
        // keep the template's own picture.
        QCOMPARE(ptc.picture.image().size() == picture.size(), chosenPicture);
        if (!chosenPicture)
            QCOMPARE(ptc.picture, base.object(QStringLiteral("ptc"))->picture);
    }

    void unsavedEditsPrintAsOnScreen()
    {
        PrintFixture f;
        f.addInvoice({{QStringLiteral("购货单位名称"), QStringLiteral("旧名")}}, PrintFixture::numberedLines(2));
        // A header edit not yet saved, a line being edited, and an untouched new line.
        f.data.titleqry.setValue(QStringLiteral("购货单位名称"), QStringLiteral("新名"));
        f.data.detailqry.setCurrentRow(1);
        f.data.detailqry.setValue(QStringLiteral("金额"), QStringLiteral("20"));
        // The appended row has nothing typed, so it must not count as a printed line.
        f.data.detailqry.append();
        InvoicePrintJob job(f.data);
        const Report report = job.assemble(sampleTemplate());
        QCOMPARE(textOf(report, QStringLiteral("gmc")), QStringLiteral("新名"));
        QCOMPARE(textOf(report, QStringLiteral("JE2")), QStringLiteral("20.00"));
        QCOMPARE(textOf(report, QStringLiteral("JEHJ")), QStringLiteral("21.00"));
        QCOMPARE(job.buffer().lineCount, 2);
        // The line was stored; the header edit is still pending.
        QVERIFY(!f.data.detailqry.isEditing());
        QVERIFY(f.data.titleqry.isEditing());
        // Only two rows come back: the untouched appended row was not stored.
        f.data.detailqry.refresh();
        QCOMPARE(f.data.detailqry.rowCount(), 2);
    }

    void failuresNameTheCause_data()
    {
        QTest::addColumn<QVariantMap>("header");
        QTest::addColumn<QString>("background");
        QTest::addColumn<QString>("named");
        QTest::newRow("code picture missing") << QVariantMap{{QStringLiteral("位数"), QStringLiteral("二维码")}} << ""
                                              << "mm1.bmp";
        QTest::newRow("total not a number") << QVariantMap{{QStringLiteral("小写金额"), QStringLiteral("壹佰")}} << ""
                                            << "“壹佰”不是数字";
        QTest::newRow("background not a picture")
            << QVariantMap{{QStringLiteral("是否打印格式"), true}} << "notes.txt" << "notes.txt";
        QTest::newRow("background missing") << QVariantMap{{QStringLiteral("是否打印格式"), true}} << "gone.jpg"
                                            << "gone.jpg";
    }
    void failuresNameTheCause()
    {
        QFETCH(QVariantMap, header);
        QFETCH(QString, background);
        QFETCH(QString, named);
        PrintFixture f;
        // notes.txt holds non-picture bytes for the background-not-a-picture row; gone.jpg is
        // never written.
        QFile text(f.folder.file(QStringLiteral("notes.txt")));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("not a picture");
        text.close();
        if (!background.isEmpty())
            f.data.fpdzqry.setValue(QStringLiteral("fpdz"), f.folder.file(background));
        f.addInvoice(header);
        // A total the screen would never write, as an older file may hold it.
        if (header.contains(QStringLiteral("小写金额"))) {
            f.data.cnn.exec(QStringLiteral("update title set 小写金额=:t"), {{QStringLiteral("t"), header.value(QStringLiteral("小写金额"))}});
            f.data.titleqry.refresh();
        }
        InvoicePrintJob job(f.data);
        // errorOf gives the message of what the call throws; each row requires it to name the file
        // or value at fault.
        const QString message = errorOf([&] { job.assemble(sampleTemplate()); });
        QVERIFY2(message.contains(named), qPrintable(message));
    }

    void missingTemplateIsReportedAndRestorable()
    {
        PrintFixture f;
        // loadTemplate takes a bare file name and looks in the program folder; the error reports
        // that full path.
        const QString path = f.folder.file(QStringLiteral("zzsfp84.fr3"));
        try {
            InvoicePrintJob::loadTemplate(QStringLiteral("zzsfp84.fr3"));
            QFAIL("a missing template was loaded");
        } catch (const MissingTemplateError &e) {
            QCOMPARE(e.path(), path);
            QVERIFY(e.message().contains(path));
        }
        // restore writes the built-in Stationery84 template to the path, after which it loads and
        // equals a fresh build.
        InvoiceTemplates::restore(path);
        const Report restored = InvoicePrintJob::loadTemplate(QStringLiteral("zzsfp84.fr3"));
        QCOMPARE(restored.objects(), InvoiceTemplates::build(InvoiceTemplates::Kind::Stationery84).objects());
        QCOMPARE(restored.fileName(), path);
        // A file name with no built-in template cannot be restored and gives an error.
        QVERIFY(!errorOf([&] { InvoiceTemplates::restore(f.folder.file(QStringLiteral("mine.fr3"))); }).isEmpty());
    }

    void templateWithoutOptionalObjectsPrints()
    {
        PrintFixture f;
        f.writeCodePictures();
        f.addInvoice({{QStringLiteral("位数"), QStringLiteral("二维码")}, {QStringLiteral("是否打印格式"), true}});
        Report base = sampleTemplate();
        // Removing these objects must not stop the print: em1 still gets its picture and m3 is
        // still cleared.
        for (const char *name : {"m1", "m2", "ptc", "H1", "JEHJ"})
            base.objects().removeAt(base.indexOf(QString::fromLatin1(name)));
        InvoicePrintJob job(f.data);
        const Report report = job.assemble(base);
        QVERIFY(!filled(report, QStringLiteral("em1")).picture.isNull());
        QCOMPARE(textOf(report, QStringLiteral("m3")), QString());
    }

    void damagedTemplateIsNamedAndLeftAlone()
    {
        PrintFixture f;
        const QString path = f.folder.file(QStringLiteral("zzsfp108.fr3"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // The XML stops inside a page element, so the template cannot be read.
        file.write("<?xml version=\"1.0\"?><vexa-report version=\"1\"><page");
        file.close();
        const QString message = errorOf([] { InvoicePrintJob::loadTemplate(QStringLiteral("zzsfp108.fr3")); });
        QVERIFY2(message.contains(path), qPrintable(message));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The file still ends with <page, so the failed load neither rewrote nor replaced it.
        QVERIFY(file.readAll().endsWith("<page"));
    }

    // Pictures that are too large or cut short give a message or a safe print.
    void badBackgroundPictures_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("refused");
        // A 20000 × 20000 picture is refused; a JPEG cut in half still prints without error; its
        // first 20 bytes alone are refused.
        QImage big(20000, 20000, QImage::Format_Mono);
        big.fill(0);
        QByteArray png;
        QBuffer pngBuffer(&png);
        pngBuffer.open(QIODevice::WriteOnly);
        big.save(&pngBuffer, "PNG");
        QTest::newRow("20000 x 20000") << png << true;
        QImage photo(300, 200, QImage::Format_RGB32);
        photo.fill(Qt::darkCyan);
        QByteArray jpeg;
        QBuffer jpegBuffer(&jpeg);
        jpegBuffer.open(QIODevice::WriteOnly);
        photo.save(&jpegBuffer, "JPG");
        QTest::newRow("truncated JPEG") << jpeg.left(jpeg.size() / 2) << false;
        QTest::newRow("JPEG header only") << jpeg.left(20) << true;
    }
    void badBackgroundPictures()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, refused);
        PrintFixture f;
        const QString path = f.folder.file(QStringLiteral("背景.jpg"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        f.data.fpdzqry.setValue(QStringLiteral("fpdz"), path);
        f.addInvoice({{QStringLiteral("是否打印格式"), true}});
        InvoicePrintJob job(f.data);
        const QString message = errorOf([&] { job.assemble(sampleTemplate()); });
        // A refusal names the file; an accepted picture gives no message at all.
        QCOMPARE(message.contains(path), refused);
        QCOMPARE(message.isEmpty(), !refused);
    }

    void longCipherTextPrints()
    {
        PrintFixture f;
        // A 500-character cipher must reach m1 whole, without being cut.
        const QString cipher(500, u'7');
        f.addInvoice({{QStringLiteral("位数"), QStringLiteral("108位")}, {QStringLiteral("密码1"), cipher}});
        InvoicePrintJob job(f.data);
        QCOMPARE(textOf(job.assemble(sampleTemplate()), QStringLiteral("m1")), cipher);
    }
};

namespace vexa::tests {
// Called from the print test main with the shared argc and argv; main adds the qExec result to its
// failure count.
int runInvoicePrintTest(int argc, char **argv)
{
    InvoicePrintTest test;
    return QTest::qExec(&test, argc, argv);
}
} // namespace vexa::tests

#include "tst_invoiceprint.moc"
