// XmlScanner: on the XML it takes it gives what QXmlStreamReader gives; it
// refuses everything else, so that QXmlStreamReader reads it instead.
#include "xmltokens.h"

#include <QTest>

using namespace vexa;
using namespace vexa::xmltokens;

// Data-driven check of XmlScanner against QXmlStreamReader through the scanned and streamed
// helpers: inputs the scanner accepts must yield the same token lines as Qt's reader, and every
// other input must throw XmlScanner::Unsupported.
class XmlScannerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsAsQtDoes_data();
    void readsAsQtDoes();
    void refusesWhatItDoesNotRead_data();
    void refusesWhatItDoesNotRead();
};

void XmlScannerTest::readsAsQtDoes_data()
{
    // Rows hold raw bytes, not QString, so byte order marks, CR line ends and stray bytes reach
    // both readers exactly as written.
    QTest::addColumn<QByteArray>("xml");
    QTest::newRow("a sheet as Excel writes it")
        << QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
                      "<worksheet xmlns=\"http://m\" xmlns:r=\"http://r\" xmlns:x14ac=\"http://x\"><sheetData>"
                      "<row r=\"1\" x14ac:dyDescent=\"0.25\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" s=\"2\"/></row>"
                      "</sheetData></worksheet>");
    // Text broken by many references and line ends; Tokens joins the pieces each reader returns,
    // so only the whole text of <t> is compared with Qt's.
    QTest::newRow("references and line ends in text")
        << QByteArray("<t>a&lt;b&amp;c&quot;&apos;&#x4E2D;&#20013;&#x1F600;\r\nd\re&gt;&#13;</t>");
    QTest::newRow("prefixed elements, the prefix declared on the element itself")
        << QByteArray("<x:sheet xmlns:x=\"u\"><x:c r=\"A1\"><x:v>1</x:v></x:c><y:c xmlns:y=\"v\" y:r=\"B\"/></x:sheet>");
    QTest::newRow("quotes and blanks in tags") << QByteArray("<c \n r = 'A1'\tt=\"str\" ><v >x</v\n></c >");
    // The blank between </r> and <rPh> lies inside the root, so it is compared as a text line of
    // its own.
    QTest::newRow("rich text and a phonetic run")
        << QByteArray("<si><r><t xml:space=\"preserve\"> 甲 </t></r> <rPh sb=\"0\"><t>jiǎ</t></rPh></si>");
    // Tokens drops text at depth zero, so the trailing blank lines are not compared, yet the
    // scanner must still accept them.
    QTest::newRow("byte order mark, no declaration, blanks after the root") << QByteArray("\xEF\xBB\xBF<a>b</a>\n\n");
    QTest::newRow("a byte order mark inside text") << QByteArray("<a><v>\xEF\xBB\xBF" "1</v><v>&amp;\xEF\xBB\xBF</v></a>");
    // Only r, t and s are asked for through kAttributes, so this reference is never decoded; the
    // last refusal row is its counterpart.
    QTest::newRow("an attribute holding references, not asked for") << QByteArray("<c r=\"A1\" note=\"&lt;&#65;\"/>");
}

// A refusal fails the row. Because streamed returns a single error line whenever Qt reports an
// error, equal lists also mean Qt read the input without one.
void XmlScannerTest::readsAsQtDoes()
{
    QFETCH(QByteArray, xml);
    QStringList lines;
    try {
        lines = scanned(xml);
    } catch (const XmlScanner::Unsupported &) {
        QFAIL("refused");
    }
    QCOMPARE(lines, streamed(xml));
}

void XmlScannerTest::refusesWhatItDoesNotRead_data()
{
    QTest::addColumn<QByteArray>("xml");
    QTest::newRow("comment") << QByteArray("<a><!-- c --><b/></a>");
    QTest::newRow("CDATA") << QByteArray("<a><![CDATA[<x>]]></a>");
    QTest::newRow("entity declared in a DOCTYPE") << QByteArray("<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>");
    QTest::newRow("processing instruction") << QByteArray("<a><?go now?></a>");
    QTest::newRow("another encoding") << QByteArray("<?xml version=\"1.0\" encoding=\"GB18030\"?><a/>");
    // The length 10 is passed because the bytes contain zeros, where the char-pointer constructor
    // would stop.
    QTest::newRow("UTF-16") << QByteArray("\xFF\xFE<\0a\0/\0>\0", 10);
    QTest::newRow("end tags crossed") << QByteArray("<a><b></a></b>");
    QTest::newRow("prefix not declared") << QByteArray("<x:a/>");
    // The prefix x is in scope only inside <b/>, so <x:c/> uses an undeclared prefix.
    QTest::newRow("prefix declared on a closed element") << QByteArray("<a><b xmlns:x=\"u\"/><x:c/></a>");
    QTest::newRow("root left open") << QByteArray("<a><b>");
    QTest::newRow("no root") << QByteArray("  ");
    QTest::newRow("two roots") << QByteArray("<a/><b/>");
    QTest::newRow("text before the root") << QByteArray("x<a/>");
    QTest::newRow("bytes that are no UTF-8") << QByteArray("<a>\xff</a>");
    QTest::newRow("overlong UTF-8") << QByteArray("<a>\xC0\xAF</a>");
    QTest::newRow("control character") << QByteArray("<a>\x01</a>");
    QTest::newRow("the prefix xmlns declared") << QByteArray("<a xmlns:xmlns=\"u\"/>");
    QTest::newRow("the xml namespace bound to another prefix") << QByteArray("<a xmlns:x=\"http://www.w3.org/XML/1998/namespace\"/>");
    // Names a0 to a64 are all distinct and each value is empty, so only the count sets this row
    // apart from the duplicate-attribute rows.
    QByteArray crowded("<a");
    for (int i = 0; i < 65; ++i)
        crowded += " a" + QByteArray::number(i) + "=\"\"";
    QTest::newRow("65 attributes on one element") << crowded + "/>";
    QTest::newRow("attribute twice") << QByteArray("<a r=\"1\" r=\"2\"/>");
    // Both prefixes map to the namespace u, so x:r and y:r name the same attribute twice.
    QTest::newRow("one attribute under two prefixes") << QByteArray("<a xmlns:x=\"u\" xmlns:y=\"u\" x:r=\"1\" y:r=\"2\"/>");
    QTest::newRow("attributes not apart") << QByteArray("<a r=\"1\"t=\"2\"/>");
    QTest::newRow("]]> in text") << QByteArray("<a>]]></a>");
    QTest::newRow("unknown entity") << QByteArray("<a>&nbsp;</a>");
    QTest::newRow("reference to no character") << QByteArray("<a>&#0;</a>");
    QTest::newRow("reference without end") << QByteArray("<a>&amp</a>");
    QTest::newRow("< in an attribute") << QByteArray("<a r=\"<\"/>");
    // r is among the asked-for attributes, so this reference would have to be read, and the
    // scanner refuses it.
    QTest::newRow("reference in an attribute asked for") << QByteArray("<c r=\"A&#49;\"/>");
}

void XmlScannerTest::refusesWhatItDoesNotRead()
{
    QFETCH(QByteArray, xml);
    // Any other exception, or a normal return, fails the row.
    QVERIFY_THROWS_EXCEPTION(XmlScanner::Unsupported, scanned(xml));
}

int runXmlScannerTests(int argc, char **argv)
{
    // Returns QTest::qExec's count of failed tests, so a caller can run several test classes in
    // one program.
    XmlScannerTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_xmlscanner.moc"
