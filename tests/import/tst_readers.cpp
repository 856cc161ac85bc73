// The workbook readers: every format gives the same text for the same cells,
// the sheet is found by the file's name, and bad files end in a message.
#include "cellpipe.h"
#include "celltext.h"
#include "error.h"
#include "sheetfixtures.h"
#include "workbookreader.h"

#include <QDate>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <unistd.h>

using namespace vexa;
using namespace vexa::fixtures;

// All files go into one QTemporaryDir that lives as long as the test object; cases that write
// several formats give each file its own name.
class ReaderTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void numbersReadAsAPersonReadsThem_data();
    void numbersReadAsAPersonReadsThem();
    void numbersAreReadFromText_data();
    void numbersAreReadFromText();
    void writtenNumbersAreKept_data();
    void writtenNumbersAreKept();
    void everyFormatGivesTheSameText_data();
    void everyFormatGivesTheSameText();
    void theSheetIsFoundByTheFileName_data();
    void theSheetIsFoundByTheFileName();
    void badFilesEndInAMessage_data();
    void badFilesEndInAMessage();
    void aHugeSharedStringTableIsRefused();
    void sheetsAsOtherWritersWriteThem_data();
    void sheetsAsOtherWritersWriteThem();
    void cellsCrossThePipeAsSent_data();
    void cellsCrossThePipeAsSent();

private:
    QTemporaryDir m_dir;
};

// CellText::number writes at most 15 significant digits, never an exponent and no trailing zeros:
// 0.1 + 0.2 rounds to 0.3, 123456789012345678 keeps 123456789012346 and pads with zeros, and 1e15
// + 0.5 loses its .5.
void ReaderTest::numbersReadAsAPersonReadsThem_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << 17.0 << "17";
    QTest::newRow("tenth") << 0.1 << "0.1";
    QTest::newRow("sum with binary noise") << 0.1 + 0.2 << "0.3";
    QTest::newRow("negative") << -2.5 << "-2.5";
    QTest::newRow("15-digit taxpayer number") << 123456789012345.0 << "123456789012345";
    QTest::newRow("beyond 15 digits, no exponent") << 1e20 << "100000000000000000000";
    QTest::newRow("18 digits keep 15 significant") << 123456789012345678.0 << "123456789012346000";
    QTest::newRow("tiny, no exponent") << 1.5e-7 << "0.00000015";
    QTest::newRow("price with seven decimals") << 85.4700855 << "85.4700855";
    // 16 significant digits; the 16th digit 6 rounds the 15th up, so …012345 becomes …012346.
    QTest::newRow("16 significant digits round to 15") << 0.1234567890123456 << "0.123456789012346";
    QTest::newRow("a fraction above 1e15") << 1e15 + 0.5 << "1000000000000000";
    QTest::newRow("small negative") << -0.000123 << "-0.000123";
}

void ReaderTest::numbersAreReadFromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");
    QTest::newRow("decimal") << "12.5" << true << 12.5;
    QTest::newRow("tenth, nearest double") << "0.1" << true << 0.1;
    QTest::newRow("negative whole") << "-3" << true << -3.0;
    QTest::newRow("leading zeros") << "007" << true << 7.0;
    QTest::newRow("negative zero") << "-0" << true << -0.0;
    // 30 digits cannot be held exactly; the expected value is the nearest double.
    QTest::newRow("30 digits") << "123456789012345678901234567890" << true << 1.2345678901234568e29;
    QTest::newRow("exponent") << "1e3" << true << 1000.0;
    QTest::newRow("plus sign") << "+2.5" << true << 2.5;
    QTest::newRow("thousands separator") << "1,000" << false << 0.0;
    QTest::newRow("two points") << "1.2.3" << false << 0.0;
    QTest::newRow("minus alone") << "-" << false << 0.0;
    QTest::newRow("words") << "十二" << false << 0.0;
}

// Plain decimals take a quicker way than other texts: both must read every
// text as Qt reads it.
void ReaderTest::numbersAreReadFromText()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(double, value);
    bool read = false;
    // read must be set the same way as Qt's flag for every row, whether the text parses or not.
    const double number = CellText::toNumber(text, &read);
    QCOMPARE(read, ok);
    bool qtRead = false;
    const double qtNumber = text.toDouble(&qtRead);
    QCOMPARE(read, qtRead);
    if (ok) {
        QCOMPARE(number, value);
        // -0.0 compares equal to 0.0, so only the sign bit tells "-0" apart.
        QCOMPARE(std::signbit(number), std::signbit(value));
        QCOMPARE(number, qtNumber);
    }
}

void ReaderTest::numbersReadAsAPersonReadsThem()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(CellText::number(value), text);
}

// written is true only where CellText::number would give the text back: 12345678901234.5 has 15
// digits and passes, 1234567890123.456 has 16 and fails, and leading or trailing zeros, "-0",
// "+1", an exponent, a bare point and the empty text all fail.
void ReaderTest::writtenNumbersAreKept_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("written"); // already as CellText::number writes it
    QTest::newRow("whole") << "17" << true;
    QTest::newRow("zero") << "0" << true;
    QTest::newRow("price") << "15.29" << true;
    QTest::newRow("negative fraction") << "-0.25" << true;
    QTest::newRow("small") << "0.000123" << true;
    QTest::newRow("15 digits") << "12345678901234.5" << true;
    QTest::newRow("16 digits") << "1234567890123.456" << false;
    QTest::newRow("16-digit whole") << "1234567890123456" << false;
    QTest::newRow("noise a writer left") << "19.289999999999999" << false;
    QTest::newRow("leading zero") << "015" << false;
    QTest::newRow("trailing zero") << "1.50" << false;
    QTest::newRow("negative zero") << "-0" << false;
    QTest::newRow("exponent") << "1e3" << false;
    QTest::newRow("point alone") << "1." << false;
    QTest::newRow("plus sign") << "+1" << false;
    QTest::newRow("empty") << "" << false;
}

// A number text a workbook holds is kept as it is only when reading and
// writing it again would give that text back.
void ReaderTest::writtenNumbersAreKept()
{
    QFETCH(QString, text);
    QFETCH(bool, written);
    // isWrittenNumber judges the text alone; the round trip below checks its answer against
    // CellText::number. An empty text does not parse, so neither branch runs.
    QCOMPARE(CellText::isWrittenNumber(text), written);
    bool ok = false;
    const double number = CellText::toNumber(text, &ok);
    if (written)
        QCOMPARE(CellText::number(number), text);
    else if (ok)
        QVERIFY(CellText::number(number) != text); // these would change, so they must be rewritten
}

// A tag's first word is the suffix; the rest asks for inline strings, a byte order mark or
// GB18030.
void ReaderTest::everyFormatGivesTheSameText_data()
{
    QTest::addColumn<QString>("format");
    for (const char *format : {"xls", "xlsx", "xlsx inline", "csv", "csv bom", "csv gb18030"})
        QTest::newRow(format) << QString::fromLatin1(format);
}

void ReaderTest::everyFormatGivesTheSameText()
{
    QFETCH(QString, format);
    // Row 2 mixes quotes, an apostrophe and a comma, a whole number, 0.1, a 15-digit number, a
    // date and an empty cell; row 3 is empty and row 4 ends early.
    const Rows rows{
        {"名称", "数量", "单价", "识别号", "帐号", "日期", "空", "尾"},
        {"甲'乙 \"丙\", 丁", 17, 0.1, "91350200MA2Y0XXX1", 123456789012345.0, QDate(2024, 3, 15), QVariant(), "末"},
        {}, // an empty row is no record
        {"第二行", QVariant(), QVariant(), "6222021234567890123"},
    };
    const QString suffix = format.section(QLatin1Char(' '), 0, 0);
    // Each tag gets its own file: "csv bom" gives 资料csv_bom.csv, and the sheet name is the
    // complete base name 资料csv_bom, which CSV files are expected to carry as well.
    const QString path = m_dir.filePath(QStringLiteral("资料%1.%2").arg(QTest::currentDataTag()).arg(suffix).replace(QLatin1Char(' '), QLatin1Char('_')));
    const QString sheet = QFileInfo(path).completeBaseName();
    if (format == QLatin1String("xls"))
        writeXls(path, {{sheet, rows}});
    else if (format.startsWith(QLatin1String("xlsx")))
        writeXlsx(path, {{sheet, rows}}, format.endsWith(QLatin1String("inline")));
    else
        writeCsv(path, rows, format.endsWith(QLatin1String("gb18030")) ? "GB18030" : "UTF-8", format.endsWith(QLatin1String("bom")));

    const SheetTable table = WorkbookReader::readSheet(path);
    QCOMPARE(table.name, sheet);
    QCOMPARE(table.columns, (QStringList{"名称", "数量", "单价", "识别号", "帐号", "日期", "空", "尾"}));
    // The empty row is dropped; number keeps the sheet's own row number with the heading as 1,
    // hence 2 and 4.
    QCOMPARE(table.rows.size(), 2);
    QCOMPARE(table.rows.at(0).number, 2);
    // Numbers come back as CellText::number writes them, the date as yyyy-MM-dd and the empty cell
    // as empty text.
    QCOMPARE(table.rows.at(0).cells,
             (QStringList{"甲'乙 \"丙\", 丁", "17", "0.1", "91350200MA2Y0XXX1", "123456789012345", "2024-03-15", "", "末"}));
    QCOMPARE(table.rows.at(1).number, 4);
    // The 19-digit account number written as text stays as it is; only the first four cells are
    // compared.
    QCOMPARE(table.rows.at(1).cells.mid(0, 4), (QStringList{"第二行", "", "", "6222021234567890123"}));
}

void ReaderTest::theSheetIsFoundByTheFileName_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::newRow("xls") << "xls";
    QTest::newRow("xlsx") << "xlsx";
}

void ReaderTest::theSheetIsFoundByTheFileName()
{
    QFETCH(QString, suffix);
    const QString path = m_dir.filePath(QStringLiteral("客户资料.") + suffix);
    // Sheet1 comes first, so the reader must pick the sheet named after the file rather than the
    // first sheet.
    const QList<Sheet> sheets{{"Sheet1", {{"x"}, {"wrong"}}}, {"客户资料", {{"x"}, {"right"}}}};
    suffix == QLatin1String("xls") ? writeXls(path, sheets) : writeXlsx(path, sheets);
    QCOMPARE(WorkbookReader::readSheet(path).rows.value(0).cells, QStringList{"right"});

    // Another name: the message names the sheets the workbook does hold.
    const QString other = m_dir.filePath(QStringLiteral("买方.") + suffix);
    // The same bytes under another name: no sheet matches 买方, and the message lists the workbook's
    // sheets in order, joined by 、.
    QFile::copy(path, other);
    try {
        WorkbookReader::readSheet(other);
        QFAIL("read a sheet that is not there");
    } catch (const Error &e) {
        QCOMPARE(e.message(), QStringLiteral("工作簿中没有名为“买方”的工作表；工作簿中的工作表：Sheet1、客户资料"));
    }
}

// Each row's bytes become a file of the given name, and the error message must contain the given
// words.
void ReaderTest::badFilesEndInAMessage_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");

    QTest::newRow("web page saved as .xls") << "页.xls" << QByteArray("<html><body><table><tr><td>1</td></tr></table></body></html>")
                                            << "不是Excel工作簿";
    QTest::newRow("empty .xls") << "空.xls" << QByteArray() << "不是Excel工作簿";
    QTest::newRow("compound file header only") << "坏.xls" << QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(600, '\x01')
                                               << "文件已损坏";
    // The same leading bytes as the row above, but under .xlsx and followed by zeros, are expected
    // to read as password protected.
    QTest::newRow("encrypted .xlsx") << "密.xlsx" << QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(600, '\0')
                                     << "密码保护";
    QTest::newRow("zip header then garbage") << "坏.xlsx" << QByteArray("PK\x03\x04", 4) + QByteArray(300, 'x')
                                             << "文件已损坏";
    QTest::newRow("csv with an open quote") << "引号.csv" << QByteArray("a,b\n\"x,1\n") << "引号没有结束";
    // The size argument keeps the embedded zero byte, which a plain char pointer would end at.
    QTest::newRow("csv that is binary") << "二进制.csv" << QByteArray("a\0b", 3) << "不是文本";
    // Workbooks on which FreeXL itself fails inside its open call.
    for (const char *known : {"freexl-open-bad-free.xls", "freexl-open-stack-read.xls"}) {
        QFile file(QStringLiteral(VEXA_FUZZ_KNOWN "/") + QString::fromLatin1(known));
        // qFatal stops the whole run when a finding is missing, so its row cannot drop out
        // unnoticed.
        if (!file.open(QIODevice::ReadOnly))
            qFatal("missing fuzz finding %s", known);
        QTest::newRow(known) << "商品.xls" << file.readAll() << "文件已损坏";
    }
}

void ReaderTest::badFilesEndInAMessage()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    const QString path = m_dir.filePath(name);
    // WriteOnly truncates, so a name used by an earlier row (商品.xls is used twice) holds only this
    // row's bytes.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    try {
        WorkbookReader::readSheet(path);
        QFAIL("a bad file was read");
    } catch (const Error &e) {
        QVERIFY2(e.message().contains(message), qPrintable(e.message()));
    }
}

// A small file that unpacks to a shared string table beyond the bound on
// text held: it is refused while it is read, not after it is all in memory.
void ReaderTest::aHugeSharedStringTableIsRefused()
{
    const QString path = m_dir.filePath(QStringLiteral("大.xlsx"));
    // The script writes one sheet whose A1 refers to shared string 0, and a shared string part of
    // 8200 items of 32767 x's, 268,689,400 characters in all, deflated at level 1 so the file on
    // disk stays small.
    const char *script = R"(
import sys, zipfile
ns = 'xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"'
with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED, compresslevel=1) as z:
    z.writestr("xl/workbook.xml", '<workbook %s xmlns:r="r"><sheets><sheet name="大" r:id="rId1"/></sheets></workbook>' % ns)
    z.writestr("xl/_rels/workbook.xml.rels", '<Relationships><Relationship Id="rId1" Target="worksheets/sheet1.xml"/></Relationships>')
    z.writestr("xl/worksheets/sheet1.xml", '<worksheet %s><sheetData><row r="1"><c r="A1" t="s"><v>0</v></c></row></sheetData></worksheet>' % ns)
    item = ("<si><t>" + "x" * 32767 + "</t></si>").encode()
    with z.open("xl/sharedStrings.xml", "w", force_zip64=True) as part:
        part.write(('<sst %s>' % ns).encode())
        for _ in range(8200):
            part.write(item)
        part.write(b"</sst>")
)";
    QProcess python;
    // The script runs through python3 -c; the workbook path reaches it as sys.argv[1].
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(script), path});
    // Up to two minutes for the script; if it fails, its error output becomes the failure message.
    QVERIFY2(python.waitForFinished(120000) && python.exitCode() == 0, python.readAllStandardError().constData());
    try {
        WorkbookReader::readSheet(path);
        QFAIL("a shared string table beyond the bound was read");
    } catch (const Error &e) {
        QVERIFY2(e.message().contains(QStringLiteral("文字条目太大")), qPrintable(e.message()));
    }
}

void ReaderTest::sheetsAsOtherWritersWriteThem_data()
{
    // The shared strings hold 名 at index 0 and 乙 at index 1 (the latter in a rich-text run), so
    // heading cell A1 reads 名 in every row.
    QTest::addColumn<QString>("rows"); // the sheet's <sheetData> content
    QTest::addColumn<QStringList>("cells"); // of the row after the heading
    QTest::addColumn<QString>("message"); // empty: the sheet is read

    const QString heading = QStringLiteral("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>");
    // The entities in the inline text must resolve to & and 中; C2 refers to shared string 1.
    QTest::newRow("plain XML, shared and inline strings, a number")
        << heading + "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>x&amp;y&#x4E2D;</t></is></c><c r=\"B2\"><v>10.5</v></c>"
                     "<c r=\"C2\" t=\"s\"><v>1</v></c></row>"
        << QStringList{"x&y中", "10.5", "乙"} << "";
    QTest::newRow("a comment and CDATA")
        << heading + "<!-- written by hand --><row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t><![CDATA[a<b]]></t></is></c>"
                     "<c r=\"B2\" t=\"s\"><v>1</v></c></row>"
        << QStringList{"a<b", "乙"} << "";
    // The message carries the XML parser's own text after the (.xlsx) marker.
    QTest::newRow("tags that do not match") << heading + "<row r=\"2\"><c r=\"A2\"><v>1</v></row>" << QStringList{}
                                            << "（.xlsx）：Opening and ending tag mismatch";
    // Row 2 placed before row 1 is refused rather than read.
    QTest::newRow("rows out of order") << "<row r=\"2\"><c r=\"A2\"><v>1</v></c></row>" + heading << QStringList{}
                                       << "行号顺序错误";
}

// Sheets written by other programs, read by the quick scanner where it can
// and by QXmlStreamReader where it cannot, with the same text either way.
void ReaderTest::sheetsAsOtherWritersWriteThem()
{
    QFETCH(QString, rows);
    QFETCH(QStringList, cells);
    QFETCH(QString, message);
    const QString path = m_dir.filePath(QStringLiteral("表.xlsx"));
    // The sheet part starts with an XML declaration and CRLF before the root; the data row's XML
    // arrives as sys.argv[2] inside sheetData.
    const char *script = R"(
import sys, zipfile
ns = 'xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"'
with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED) as z:
    z.writestr("xl/workbook.xml", '<workbook %s xmlns:r="r"><sheets><sheet name="表" r:id="rId1"/></sheets></workbook>' % ns)
    z.writestr("xl/_rels/workbook.xml.rels", '<Relationships><Relationship Id="rId1" Target="worksheets/sheet1.xml"/></Relationships>')
    z.writestr("xl/sharedStrings.xml", '<sst %s><si><t>名</t></si><si><r><t>乙</t></r></si></sst>' % ns)
    z.writestr("xl/worksheets/sheet1.xml", '<?xml version="1.0" encoding="UTF-8"?>\r\n<worksheet %s><sheetData>%s</sheetData></worksheet>' % (ns, sys.argv[2]))
)";
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromUtf8(script), path, rows});
    QVERIFY2(python.waitForFinished(60000) && python.exitCode() == 0, python.readAllStandardError().constData());
    // A row either reads with the expected cells or fails with its message; reading a row whose
    // message is set fails the test.
    try {
        const SheetTable table = WorkbookReader::readSheet(path);
        QVERIFY2(message.isEmpty(), "a bad sheet was read");
        QCOMPARE(table.columns, QStringList{"名"});
        QCOMPARE(table.rows.value(0).cells, cells);
    } catch (const Error &e) {
        QVERIFY2(!message.isEmpty() && e.message().contains(message), qPrintable(e.message()));
    }
}

void ReaderTest::cellsCrossThePipeAsSent_data()
{
    QTest::addColumn<QString>("ending"); // finish, fail or none (the writer died)
    QTest::addColumn<int>("outcome");
    // The outcome is held as int so it compares directly with int(readInto(...)).
    QTest::newRow("finished") << "finish" << int(CellPipeReader::Outcome::Finished);
    QTest::newRow("failed with its reason") << "fail" << int(CellPipeReader::Outcome::Failed);
    QTest::newRow("writer gone before the end") << "none" << int(CellPipeReader::Outcome::Broken);
}

// The child reading an .xls sends its cells through a pipe: what arrives is
// what was sent, and a writer that ends without a word reads as broken.
void ReaderTest::cellsCrossThePipeAsSent()
{
    QFETCH(QString, ending);
    QFETCH(int, outcome);
    // fds[0] is the read end and fds[1] the write end.
    int fds[2];
    QVERIFY(pipe(fds) == 0);
    {
        CellPipeWriter writer(fds[1]);
        writer.setCell(1, 0, QStringLiteral("名称"));
        writer.setCell(1, 2, QStringLiteral("单价"));
        writer.endRow();
        // Row 2 holds only an empty cell and must vanish as an empty row.
        writer.setCell(2, 0, QString());
        writer.endRow();
        // A character beyond 16-bit units checks that text crosses the pipe whole.
        writer.setCell(3, 0, QStringLiteral("苹果 🍎"));
        writer.setCell(3, 2, QStringLiteral("10.5"));
        writer.endRow();
        // With neither finish nor fail, the pipe just closes, which is read as a writer that died.
        if (ending == QLatin1String("finish"))
            writer.finish();
        else if (ending == QLatin1String("fail"))
            writer.fail(QStringLiteral("文件已损坏"));
        ::close(fds[1]);
    }
    SheetBuilder sheet(QStringLiteral("表"));
    CellPipeReader reader(fds[0]);
    QCOMPARE(int(reader.readInto(sheet)), outcome);
    ::close(fds[0]);
    if (ending == QLatin1String("fail"))
        QCOMPARE(reader.reason(), QStringLiteral("文件已损坏"));
    if (ending == QLatin1String("none"))
        return; // the writer's unsent cells are gone with it
    const SheetTable table = sheet.take();
    // Columns come from row 1, with the gap at column 1 filled by empty text; only row 3 remains,
    // keeping its number and an empty middle cell.
    QCOMPARE(table.columns, (QStringList{"名称", "", "单价"}));
    QCOMPARE(table.rows.size(), 1);
    QCOMPARE(table.rows.at(0).number, 3);
    QCOMPARE(table.rows.at(0).cells, (QStringList{"苹果 🍎", "", "10.5"}));
}

int runReaderTests(int argc, char **argv)
{
    // Returns QTest::qExec's result, nonzero when any test fails.
    ReaderTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_readers.moc"
