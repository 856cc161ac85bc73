// Template files and the fill: round trip, lookup, missing and damaged files,
// fill values never saved, bad pictures.
#include "error.h"
#include "report.h"
#include "reporttestsupport.h"
#include "templatefile.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDataStream>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace vexa;

namespace {

// A template that uses every property the format carries.
Report fullTemplate()
{
    Report report;
    PageSetup &page = report.pageSetup();
    // Custom paper, landscape orientation and fractional margins such as 2.25 and 0.125 mm put
    // every page field and exact decimal values through the round trip.
    page.paper = QPageSize::Custom;
    page.customSizeMm = QSizeF(240, 140);
    page.orientation = QPageLayout::Landscape;
    page.marginsMm = QMarginsF(1.5, 2.25, 0, 0.125);
    page.printerName = QStringLiteral("EPSON LQ-730K");
    report.printOffsets().setDefaultOffset(QPointF(0.5, -1.25));
    // The second offset is keyed by a printer name containing Chinese characters and a space.
    report.printOffsets().setOffset(QStringLiteral("打印机 2"), QPointF(-2, 3.1));

    // The text starts and ends with blanks, holds a newline and a tab, and carries <, &, > and
    // double quotes. Writing and reading must therefore keep whitespace and escape markup.
    ReportObject text = test::textObject(QStringLiteral("Text1"), QRectF(10.25, 20.5, 100.125, 18.9),
                                         QStringLiteral(" 第一行\n第二行 <&> \"引号\" \t "));
    text.font = ReportFont{QStringLiteral("Courier New"), 16.5, true, true, true};
    // Alpha 128 puts the colour's transparency into the round trip.
    text.color = QColor(10, 20, 30, 128);
    text.hAlign = ReportObject::HAlign::Justify;
    text.vAlign = ReportObject::VAlign::Bottom;
    text.wordWrap = true;
    text.displayFormat = QStringLiteral("%2.2n");
    text.printable = false;

    // fillIsShownButNeverSaved shows this hidden object through the fill and then checks that the
    // file keeps it hidden.
    ReportObject empty = test::textObject(QStringLiteral("empty"), QRectF(0, 0, 1, 1), QString());
    empty.visible = false;

    ReportObject picture;
    picture.kind = ReportObject::Kind::Picture;
    picture.name = QStringLiteral("ptc");
    // The rectangle is far larger than the 8 × 4 image, so the image size read back can only come
    // from the stored picture.
    picture.rect = QRectF(0, 0, 907.09, 529.13);
    QImage image(8, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    picture.picture = ReportPicture::fromImage(image);
    picture.stretch = false;
    picture.keepAspect = true;

    ReportObject line;
    line.kind = ReportObject::Kind::Line;
    line.name = QStringLiteral("line");
    line.rect = QRectF(5, 5, 100, 0);
    line.lineWidth = 0.75;
    line.color = Qt::blue;

    ReportObject frame;
    frame.kind = ReportObject::Kind::Frame;
    frame.name = QStringLiteral("frame");
    frame.rect = QRectF(1, 2, 3, 4);

    // Tests reach objects by index: 0 is the text, 1 the hidden empty object and 2 the picture.
    report.objects() = {text, empty, picture, line, frame};
    return report;
}

// Reads a whole file; a file that cannot be opened reads as an empty array.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// Saves fullTemplate() in dir and returns its path.
QString savedFullTemplate(const QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("t.fr3"));
    TemplateFile::write(fullTemplate(), path);
    return path;
}

// QVERIFY in a void helper only returns from the helper on failure, so the calling test keeps
// running.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Computes a bitwise CRC-32 of the bytes, which each PNG chunk carries over its type and data. The
// register starts at all ones and is inverted at the end.
quint32 crc32(const QByteArray &bytes)
{
    quint32 crc = 0xFFFFFFFF;
    for (const char byte : bytes) {
        crc ^= quint8(byte);
        // 0u − (crc & 1) is all ones when the low bit is set and zero otherwise, so the polynomial
        // is XORed in only after a one is shifted out.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320 & (0u - (crc & 1)));
    }
    return ~crc;
}

// A small PNG file that claims width x height pixels: readers learn the size
// from its header without decoding anything.
QByteArray pngClaiming(quint32 width, quint32 height)
{
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    // Appends one chunk: the data length as a big-endian 32-bit number (QDataStream's default byte
    // order), then the four-byte type and the data, then the CRC of type and data.
    auto chunk = [&png](const char *type, const QByteArray &data) {
        QByteArray body(type, 4);
        body += data;
        QDataStream out(&png, QIODevice::Append);
        out << quint32(data.size());
        out.writeRawData(body.constData(), int(body.size()));
        out << crc32(body);
    };
    QByteArray header;
    QDataStream out(&header, QIODevice::WriteOnly);
    // IHDR holds width and height as 32-bit numbers followed by five single bytes.
    out << width << height << quint8(8) << quint8(2) << quint8(0) << quint8(0) << quint8(0);
    chunk("IHDR", header);
    // The data chunk is only 16 zero bytes, so the file stays a few dozen bytes long whatever size
    // the header claims.
    chunk("IDAT", QByteArray(16, '\0'));
    chunk("IEND", QByteArray());
    return png;
}

} // namespace

class TemplateFileTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Compares page setup, offsets and each object in turn, naming the object that differs. The
    // picture must come back at 8 × 4 pixels.
    void roundTripGivesBackTheSameTemplate()
    {
        QTemporaryDir dir;
        const Report original = fullTemplate();
        const QString path = dir.filePath(QStringLiteral("t.fr3"));
        TemplateFile::write(original, path);
        const Report read = TemplateFile::read(path);
        QCOMPARE(read.pageSetup(), original.pageSetup());
        QCOMPARE(read.printOffsets(), original.printOffsets());
        QCOMPARE(read.objects().size(), original.objects().size());
        for (int i = 0; i < original.objects().size(); ++i)
            QVERIFY2(read.objects()[i] == original.objects()[i], qPrintable(original.objects()[i].name));
        QCOMPARE(read.objects()[2].picture.image().size(), QSize(8, 4));

        // Writing what was read gives the same bytes: nothing drifts.
        const QString again = dir.filePath(QStringLiteral("again.fr3"));
        TemplateFile::write(read, again);
        QCOMPARE(fileBytes(again), fileBytes(path));
    }

    void namesAreLookedUpIgnoringAsciiCase_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<bool>("found");
        // Only ASCII letters fold. "备注A" finds "备注a" because the Chinese part is equal and A folds
        // to a, but "Ä1" does not find "ä1", and "H1" never matches the longer "H11".
        QTest::newRow("upper asks lower") << "H1" << "h1" << true;
        QTest::newRow("mixed") << "XMC" << "Xmc" << true;
        QTest::newRow("lower asks upper") << "dxje" << "DXJE" << true;
        QTest::newRow("different name") << "H1" << "H11" << false;
        QTest::newRow("chinese kept exact") << "备注A" << "备注a" << true;
        QTest::newRow("non-ascii case not folded") << "Ä1" << "ä1" << false;
    }
    void namesAreLookedUpIgnoringAsciiCase()
    {
        QFETCH(QString, stored);
        QFETCH(QString, asked);
        QFETCH(bool, found);
        Report report = test::reportWith({test::textObject(stored, QRectF(0, 0, 10, 10), QString())});
        // contains, object and setText must agree. A found name takes a fill text that
        // filledObject(0) shows, and an unknown one makes setText throw Error.
        QCOMPARE(report.contains(asked), found);
        QCOMPARE(report.object(asked) != nullptr, found);
        if (found) {
            report.setText(asked, QStringLiteral("x"));
            QCOMPARE(report.filledObject(0).text, QStringLiteral("x"));
        } else {
            QVERIFY_THROWS_EXCEPTION(Error, report.setText(asked, QStringLiteral("x")));
        }
    }

    // Loading a path with no file clears the objects, fill and page setup already loaded. The path
    // is kept as the file name and no file is created.
    void missingFileGivesAnEmptyReportThatRemembersThePath()
    {
        QTemporaryDir dir;
        Report report = fullTemplate();
        report.setText(QStringLiteral("text1"), QStringLiteral("filled"));
        const QString path = dir.filePath(QStringLiteral("absent.fr3"));
        report.load(path);
        QVERIFY(report.objects().isEmpty());
        QVERIFY(report.fill().isEmpty());
        QCOMPARE(report.pageSetup(), PageSetup());
        QCOMPARE(report.fileName(), path);
        QVERIFY(!QFile::exists(path));
    }

    void damagedFilesAreReportedWithFileAndLine_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("expected");
        const QByteArray head = "<?xml version=\"1.0\"?>\n<vexa-report version=\"1\">\n";
        QTest::newRow("empty file") << QByteArray() << "第 1 行";
        QTest::newRow("not xml") << QByteArray("PK\x03\x04 binary") << "第 1 行";
        QTest::newRow("foreign xml") << QByteArray("<?xml version=\"1.0\"?>\n<TfrxReport/>") << "不是报表模板文件";
        QTest::newRow("newer version") << QByteArray("<vexa-report version=\"2\"/>") << "版本 2 不受支持";
        QTest::newRow("no version") << QByteArray("<vexa-report/>") << "版本号";
        QTest::newRow("truncated") << head + "<text name=\"a\" left=\"1\"" << "第 3 行";
        QTest::newRow("bad number")
            << head + "<page paper=\"A4\"/>\n<text name=\"a\" left=\"x\" top=\"0\" width=\"1\" height=\"1\"/>\n</vexa-report>"
            << "第 4 行";
        QTest::newRow("unknown element") << head + "\n\n<button/>\n</vexa-report>" << "第 5 行";
        QTest::newRow("unknown paper") << head + "<page paper=\"Napkin\"/>\n</vexa-report>" << "Napkin";
        QTest::newRow("bad alignment")
            << head + "<text name=\"a\" left=\"0\" top=\"0\" width=\"1\" height=\"1\" align=\"middle\"/></vexa-report>"
            << "middle";
        // Picture content that no image reader accepts is refused with the picture error rather
        // than a line number.
        QTest::newRow("picture not a picture")
            << head + "<picture name=\"p\" left=\"0\" top=\"0\" width=\"1\" height=\"1\">aGVsbG8=</picture></vexa-report>"
            << "不是可以读取的图片";
        QTest::newRow("trailing garbage") << head + "</vexa-report>\n<more/>" << "第 4 行";
    }
    void damagedFilesAreReportedWithFileAndLine()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("damaged.fr3"));
        writeFile(path, content);
        Report report;
        // The load must throw an error naming both the file and the expected detail. The damaged
        // file stays byte for byte as it was, and the report stays empty.
        const QString message = errorOf([&] { report.load(path); });
        QVERIFY2(message.contains(path) && message.contains(expected), qPrintable(message));
        QCOMPARE(fileBytes(path), content);
        QVERIFY(report.objects().isEmpty());
    }

    // Puts text, visibility, size and picture into the fill of a loaded template and checks that
    // filledObject shows them. Saving must then write exactly the bytes that were there before.
    void fillIsShownButNeverSaved()
    {
        QTemporaryDir dir;
        const QString path = savedFullTemplate(dir);
        const QByteArray before = fileBytes(path);

        Report report;
        report.load(path);
        // Upper-case "TEXT1" reaches "Text1" because lookup ignores ASCII case.
        report.setText(QStringLiteral("TEXT1"), QStringLiteral("当前发票的文字"));
        report.setVisible(QStringLiteral("empty"), true);
        report.setVisible(QStringLiteral("ptc"), false);
        // setWidth and setHeight of 70 make the filled rectangle 0, 0, 70 × 70, while the template
        // keeps 907.09 × 529.13.
        report.setWidth(QStringLiteral("ptc"), 70);
        report.setHeight(QStringLiteral("ptc"), 70);
        QImage other(2, 2, QImage::Format_RGB32);
        other.fill(Qt::green);
        report.setPicture(QStringLiteral("ptc"), ReportPicture::fromImage(other));

        const ReportObject shown = report.filledObject(0);
        QCOMPARE(shown.text, QStringLiteral("当前发票的文字"));
        QVERIFY(report.filledObject(1).visible);
        const ReportObject picture = report.filledObject(2);
        QVERIFY(!picture.visible);
        QCOMPARE(picture.rect, QRectF(0, 0, 70, 70));
        QCOMPARE(picture.picture.image().size(), QSize(2, 2));

        report.save();
        QCOMPARE(fileBytes(path), before);

        // What the operator changes in the template is saved; the fill still is not.
        report.object(QStringLiteral("text1"))->rect.moveLeft(50);
        report.object(QStringLiteral("text1"))->font.pixelSize = 18;
        // object() hands out the template's own objects, so this save writes the moved text and
        // its larger font.
        report.save();
        Report reread;
        reread.load(path);
        QCOMPARE(reread.objects()[0].rect.left(), 50.0);
        QCOMPARE(reread.objects()[0].font.pixelSize, 18.0);
        // Read back, the text is still the template's, the empty object is still hidden and the
        // picture is still visible at 8 × 4.
        QCOMPARE(reread.objects()[0].text, fullTemplate().objects()[0].text);
        QVERIFY(!reread.objects()[1].visible);
        QVERIFY(reread.objects()[2].visible);
        QCOMPARE(reread.objects()[2].picture.image().size(), QSize(8, 4));
    }

    void badPicturesAreRefusedAndLeaveTheFillAlone_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("expected");
        // With empty content no file is written, so "missing" points at a path that does not
        // exist.
        QTest::newRow("missing") << QByteArray() << "无法打开图片文件";
        QTest::newRow("not a picture") << QByteArray("just some text") << "不是可以读取的图片";
        // The PNG claims 20000 × 20000 pixels, and the refusal must quote that size.
        QTest::newRow("20000 x 20000 pixels") << pngClaiming(20000, 20000) << "20000 × 20000";
    }
    void badPicturesAreRefusedAndLeaveTheFillAlone()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("mm1.bmp"));
        if (!content.isEmpty())
            writeFile(path, content);
        Report report = fullTemplate();
        // "PTC" finds "ptc" despite the case. The refusal must name the file and leave the fill
        // empty.
        const QString message = errorOf([&] { report.loadPicture(QStringLiteral("PTC"), path); });
        QVERIFY2(message.contains(path) && message.contains(expected), qPrintable(message));
        QVERIFY(report.fill().isEmpty());
    }

    void failedSaveLeavesTheOldFileWhole()
    {
        QTemporaryDir dir;
        const QString path = savedFullTemplate(dir);
        const QByteArray before = fileBytes(path);
        Report report;
        report.load(path);
        // Pointing the report at a folder that does not exist makes save throw, and the file it
        // was loaded from must keep its bytes.
        report.setFileName(dir.filePath(QStringLiteral("no/such/folder/t.fr3")));
        QVERIFY_THROWS_EXCEPTION(Error, report.save());
        QCOMPARE(fileBytes(path), before);
    }
};

// Returns a new test object with no parent, which the caller must delete.
QObject *newTemplateFileTest()
{
    return new TemplateFileTest;
}

#include "tst_templatefile.moc"
