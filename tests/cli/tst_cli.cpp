// Runs the built vexa-cli the way a script would and checks what it prints.
#include "printfolder.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

namespace vexa::tests {

class CliTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void prints_data();
    void prints();
    void refusesBadInput_data();
    void refusesBadInput();
    void drawsACheckCode();
    void printsAnInvoiceWhereItsTemplatePutsIt();
    void printsABatchIntoOnePdf_data();
    void printsABatchIntoOnePdf();
    void printsToPng();
    void refusesBadPrintArguments_data();
    void refusesBadPrintArguments();
};

namespace {

struct Run
{
    int status;
    QString out;
    QString err;
};

Run runCli(const QStringList &args, const QString &home = {})
{
    QProcess process;
    if (!home.isEmpty()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VEXA_HOME"), home);
        process.setProcessEnvironment(env);
    }
    process.start(QDir(qEnvironmentVariable("VEXA_BIN")).filePath(QStringLiteral("vexa-cli")), args);
    if (!process.waitForFinished(120000))
        qFatal("vexa-cli did not finish");
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// Runs a poppler tool on a PDF and returns what it writes.
QString popplerOutput(const QString &tool, const QStringList &args)
{
    QProcess process;
    process.start(tool, args);
    if (!process.waitForFinished(60000))
        qFatal("%s did not finish", qPrintable(tool));
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The left edge, in points, of the first word of the PDF's text layer that
// equals word; -1 when there is none.
double wordLeft(const QString &pdf, const QString &word)
{
    const QString xhtml = popplerOutput(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    const QRegularExpression re(QStringLiteral("<word xMin=\"([0-9.]+)\"[^>]*>%1</word>")
                                    .arg(QRegularExpression::escape(word)));
    const QRegularExpressionMatch m = re.match(xhtml);
    return m.hasMatch() ? m.captured(1).toDouble() : -1;
}

int pdfPages(const QString &pdf)
{
    const QRegularExpression re(QStringLiteral("Pages:\\s+(\\d+)"));
    return re.match(popplerOutput(QStringLiteral("pdfinfo"), {pdf})).captured(1).toInt();
}

} // namespace

void CliTest::prints_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("out");
    QTest::newRow("capitals") << QStringList{"capitals", "1234.56"} << "壹仟贰佰叁拾肆圆伍角陆分\n";
    QTest::newRow("capitals of a negative") << QStringList{"capitals", "-0.5"} << "负伍角整\n";
    QTest::newRow("checkcode") << QStringList{"checkcode", "0"} << "36342 08495 45655 66657\n";
    QTest::newRow("line")
        << QStringList{"line", "数量=1", "税率=13", "其它4=117"}
        << "数量=1 其它4=117 单价=100 金额=100 税率=13 税额=13\n";
    QTest::newRow("line with a typed amount")
        << QStringList{"line", "数量=2", "单价=20", "税率=17", "金额=50"}
        << "数量=2 其它4= 单价=20 金额=50 税率=17 税额=6.8\n";
    QTest::newRow("total") << QStringList{"total", "100,17", "50,8.5"} << "175.50 壹佰柒拾伍圆伍角整\n";
    QTest::newRow("total of no lines") << QStringList{"total"} << "0.00 零圆整\n";
    QTest::newRow("calc incl") << QStringList{"calc", "incl", "100"} << "85.47008547\n";
    QTest::newRow("calc excl") << QStringList{"calc", "excl", "85.47"} << "99.9999\n";
}

void CliTest::prints()
{
    QFETCH(QStringList, args);
    QFETCH(QString, out);
    const Run run = runCli(args);
    QCOMPARE(run.out, out);
    QCOMPARE(run.status, 0);
}

void CliTest::refusesBadInput_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    QTest::newRow("capitals of text") << QStringList{"capitals", "abc"}
                                      << "'abc' is not a valid floating point value";
    QTest::newRow("capitals beyond 10^16") << QStringList{"capitals", "1e16"} << "金额超出范围";
    QTest::newRow("draw beyond 9999") << QStringList{"checkcode", "10000"} << "9999";
    QTest::newRow("unknown field") << QStringList{"line", "其它1=5"} << "其它1=5";
    QTest::newRow("line value not a number") << QStringList{"line", "单价=1,5"}
                                             << "'1,5' is not a valid floating point value";
    QTest::newRow("total without tax") << QStringList{"total", "100"} << "AMOUNT,TAX";
    QTest::newRow("calc direction") << QStringList{"calc", "both", "1"} << "incl|excl";
}

void CliTest::refusesBadInput()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    const Run run = runCli(args);
    QCOMPARE(run.status, 2);
    QCOMPARE(run.out, QString());
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
}

void CliTest::drawsACheckCode()
{
    const Run run = runCli({"checkcode"});
    QCOMPARE(run.status, 0);
    QVERIFY2(QRegularExpression(QStringLiteral("^[0-9]{5} [0-9]{5} [0-9]{5} [0-9]{5}\n$"))
                 .match(run.out)
                 .hasMatch(),
             qPrintable(run.out));
}

void CliTest::printsAnInvoiceWhereItsTemplatePutsIt()
{
    const PrintFolder folder;
    const QString pdf = folder.file(QStringLiteral("out.pdf"));
    const Run run = runCli({"print", "--number", "00000002", "--template", "zzsfpa4108.fr3", "--pdf", pdf},
                           folder.path());
    QCOMPARE(run.err, QString());
    QCOMPARE(run.status, 0);
    QCOMPARE(pdfPages(pdf), 1);
    // A4 landscape with a 10 mm margin; fpno sits 627.40 units (of 1/96 inch)
    // from the margin, JE1 is right-aligned in 102.05 units from 563.15.
    const double margin = 10 / 25.4 * 72;
    QVERIFY(qAbs(wordLeft(pdf, QStringLiteral("00000002")) - (margin + 627.40 * 0.75)) < 4);
    QVERIFY(wordLeft(pdf, QStringLiteral("甲公司2")) > 0);
    const double amountLeft = wordLeft(pdf, QStringLiteral("3.00"));
    QVERIFY(amountLeft > margin + 563.15 * 0.75 && amountLeft < margin + (563.15 + 102.05) * 0.75);
    QCOMPARE(wordLeft(pdf, QStringLiteral("甲公司1")), -1.0);
}

void CliTest::printsABatchIntoOnePdf_data()
{
    QTest::addColumn<QStringList>("selection");
    QTest::addColumn<int>("pages");
    QTest::newRow("all") << QStringList{"--all"} << 2;
    QTest::newRow("from") << QStringList{"--from", "2024-02-01"} << 1;
    QTest::newRow("to") << QStringList{"--to", "2024-01-31"} << 1;
    QTest::newRow("one by cid") << QStringList{"--invoice", "1"} << 1;
    QTest::newRow("sales lists") << QStringList{"--all", "--template", "xsqd.prt"} << 2;
}

void CliTest::printsABatchIntoOnePdf()
{
    QFETCH(QStringList, selection);
    QFETCH(int, pages);
    const PrintFolder folder;
    const QString pdf = folder.file(QStringLiteral("batch.pdf"));
    // The last --template given counts.
    const Run run = runCli(QStringList{"print", "--template", folder.file(QStringLiteral("zzsfp84.fr3")), "--pdf", pdf}
                               + selection,
                           folder.path());
    QCOMPARE(run.err, QString());
    QCOMPARE(pdfPages(pdf), pages);
}

void CliTest::printsToPng()
{
    const PrintFolder folder;
    const QString png = folder.file(QStringLiteral("out.png"));
    const Run run = runCli({"print", "--invoice", "1", "--template", "zzsfp108.fr3", "--png", png, "--dpi", "50"},
                           folder.path());
    QCOMPARE(run.status, 0);
    QFile file(png);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.read(8), QByteArray("\x89PNG\r\n\x1a\n"));
}

void CliTest::refusesBadPrintArguments_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    const QStringList pdf{"--pdf", "x.pdf"};
    QTest::newRow("no selection") << QStringList{"--template", "zzsfp108.fr3"} + pdf << "--invoice";
    QTest::newRow("two selections") << QStringList{"--all", "--number", "1", "--template", "zzsfp108.fr3"} + pdf
                                    << "--invoice";
    QTest::newRow("no template") << QStringList{"--all"} + pdf << "--template";
    QTest::newRow("two outputs") << QStringList{"--all", "--template", "zzsfp108.fr3", "--png", "x.png"} + pdf
                                 << "exactly one";
    QTest::newRow("no output") << QStringList{"--all", "--template", "zzsfp108.fr3"} << "exactly one";
    QTest::newRow("bad date") << QStringList{"--from", "15.01.2024", "--template", "zzsfp108.fr3"} + pdf
                              << "15.01.2024";
    QTest::newRow("cid not a number") << QStringList{"--invoice", "abc", "--template", "zzsfp108.fr3"} + pdf
                                      << "abc";
    QTest::newRow("unknown invoice") << QStringList{"--number", "99", "--template", "zzsfp108.fr3"} + pdf << "99";
    QTest::newRow("missing template") << QStringList{"--all", "--template", "nosuch.fr3"} + pdf << "nosuch.fr3";
    QTest::newRow("missing sales list") << QStringList{"--all", "--template", "nosuch.prt"} + pdf << "nosuch.prt";
    QTest::newRow("unknown option") << QStringList{"--all", "--colour", "red"} << "--colour";
    QTest::newRow("value missing") << QStringList{"--all", "--template"} << "--template";
}

void CliTest::refusesBadPrintArguments()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    const PrintFolder folder;
    const Run run = runCli(QStringList{"print"} + args, folder.path());
    QCOMPARE(run.status, 2);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    QVERIFY(!QFile::exists(folder.file(QStringLiteral("x.pdf"))));
}

} // namespace vexa::tests

QTEST_GUILESS_MAIN(vexa::tests::CliTest)
#include "tst_cli.moc"
