// Runs the built vexa-cli the way a script would and checks what it prints.
#include "shareddatasets.h"
#include "tempprogramfolder.h"
#include "printfolder.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QProcess>
#include <QRegularExpression>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

namespace vexa::tests {

// Each test starts the built vexa-cli from the VEXA_BIN folder as a separate process and checks
// its exit status, standard output and standard error. Status 0 marks success, 2 refused input,
// and 1 a report with no rows.
class CliTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void prints_data();
    void prints();
    void refusesBadInput_data();
    void refusesBadInput();
    void drawsACheckCode();
    void searchesAsTheBrowserDoes();
    void searchRefusesBadInput();
    void wholeInvoices();
    void collectionReports_data();
    void collectionReports();
    void printsAnInvoiceWhereItsTemplatePutsIt();
    void printsABatchIntoOnePdf_data();
    void printsABatchIntoOnePdf();
    void printsToPng();
    void refusesBadPrintArguments_data();
    void refusesBadPrintArguments();
    void importsSheets();
};

namespace {

// What a finished run left: the exit code and both output streams decoded as UTF-8.
struct Run
{
    int status;
    QString out;
    QString err;
};

// An empty home leaves the child with the test's own environment. Otherwise it gets a copy of the
// system environment with VEXA_HOME replaced, so the command works in that folder.
Run runCli(const QStringList &args, const QString &home = {})
{
    QProcess process;
    if (!home.isEmpty()) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VEXA_HOME"), home);
        process.setProcessEnvironment(env);
    }
    process.start(QDir(qEnvironmentVariable("VEXA_BIN")).filePath(QStringLiteral("vexa-cli")), args);
    // A run longer than two minutes aborts the whole test binary through qFatal, rather than
    // failing one test.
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
    // pdftotext -bbox writes an XHTML page with one word element per word, carrying its box in
    // points. The regex takes the first element whose text is exactly word, escaped so that the
    // dot in "3.00" matches only a dot.
    const QString xhtml = popplerOutput(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    const QRegularExpression re(QStringLiteral("<word xMin=\"([0-9.]+)\"[^>]*>%1</word>")
                                    .arg(QRegularExpression::escape(word)));
    const QRegularExpressionMatch m = re.match(xhtml);
    return m.hasMatch() ? m.captured(1).toDouble() : -1;
}

int pdfPages(const QString &pdf)
{
    const QRegularExpression re(QStringLiteral("Pages:\\s+(\\d+)"));
    // Reads the "Pages:" line of pdfinfo; with no such line, the empty capture converts to 0.
    return re.match(popplerOutput(QStringLiteral("pdfinfo"), {pdf})).captured(1).toInt();
}

} // namespace

void CliTest::prints_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("out");
    // Expected lines are exactly what the program prints. In "line", 税额 follows quantity times
    // price: 13% of 100 gives 13. With a typed 金额 of 50, the 50 is kept but the tax is 17% of 2 ×
    // 20 = 6.8, and 其它4 prints empty. "total" sums AMOUNT,TAX pairs: 100 + 17 + 50 + 8.5 = 175.50.
    // "calc" divides by 1.17 (100 / 1.17 = 85.47008547) or multiplies by it (85.47 × 1.17 =
    // 99.9999).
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
    // Each message is only searched for inside standard error, so a row may give just the telling
    // part, such as the bound 9999 or the expected AMOUNT,TAX form.
    QTest::newRow("capitals of text") << QStringList{"capitals", "abc"}
                                      << "'abc' is not a valid floating point value";
    QTest::newRow("capitals beyond 10^16") << QStringList{"capitals", "1e16"} << "金额超出范围";
    QTest::newRow("draw beyond 9999") << QStringList{"checkcode", "10000"} << "9999";
    QTest::newRow("unknown field") << QStringList{"line", "其它1=5"} << "其它1=5";
    QTest::newRow("line value not a number") << QStringList{"line", "单价=1,5"}
                                             << "'1,5' is not a valid floating point value";
    QTest::newRow("total without tax") << QStringList{"total", "100"} << "AMOUNT,TAX";
    QTest::newRow("calc direction") << QStringList{"calc", "both", "1"} << "incl|excl";
    QTest::newRow("report of no kind") << QStringList{"report"} << "all or unpaid";
    QTest::newRow("report of an unknown kind") << QStringList{"report", "paid", "--csv", "x"} << "unknown report";
    QTest::newRow("report without output") << QStringList{"report", "all"} << "--pdf OUT and --csv OUT";
    QTest::newRow("report with one date") << QStringList{"report", "all", "--from", "2026-01-01", "--csv", "x"}
                                          << "both --from and --to";
    QTest::newRow("report option without value") << QStringList{"report", "all", "--buyer"} << "--buyer needs a value";
}

// Refused input must exit with 2 and print nothing on standard output.
void CliTest::refusesBadInput()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    const Run run = runCli(args);
    QCOMPARE(run.status, 2);
    QCOMPARE(run.out, QString());
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
}

// Without a draw number the code is not fixed, so only its shape is checked: four groups of five
// digits and a newline.
void CliTest::drawsACheckCode()
{
    const Run run = runCli({"checkcode"});
    QCOMPARE(run.status, 0);
    QVERIFY2(QRegularExpression(QStringLiteral("^[0-9]{5} [0-9]{5} [0-9]{5} [0-9]{5}\n$"))
                 .match(run.out)
                 .hasMatch(),
             qPrintable(run.out));
}

void CliTest::searchesAsTheBrowserDoes()
{
    TempProgramFolder folder;
    {
        SharedDatasets data;
        data.openDatabase();
        data.cnn.exec("insert into title (发票号码, 购货单位名称) values ('00000001', '北京钢铁公司')");
        data.cnn.exec("insert into title (发票号码, 购货单位名称) values ('00000002', '上海化工')");
        data.cnn.exec("insert into title (发票号码, 收款人) values ('00000003', '北京分行')");
        // A row with every column at its default still takes part in the counts and sorts below.
        data.cnn.exec("insert into title default values");
    }
    Run run = runCli({"search", "北京"});
    QCOMPARE(run.status, 0);
    // Default output is cid, number and buyer separated by tabs, newest cid first. Invoice 3
    // matches through 收款人, so the search reaches more columns than the buyer.
    QCOMPARE(run.out, "3\t00000003\t\n1\t00000001\t北京钢铁公司\n");
    run = runCli({"search", "北京钢铁", "--count"});
    QCOMPARE(run.out, "1\n");
    run = runCli({"search", "", "--count"});
    QCOMPARE(run.out, "4\n");
    // Quote, percent, underscore and backslash are matched literally, not as wildcards or escapes,
    // so nothing is found and the status stays 0.
    run = runCli({"search", "'%_\\", "--count"});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.out, "0\n");
    // Sorted as a title click sorts: by the column, ties newest first.
    run = runCli({"search", "", "--sort", "购货单位名称"});
    QCOMPARE(run.status, 0);
    // Rows 4 and 3 both have no buyer and tie, so the newer cid 4 comes first.
    QCOMPARE(run.out, "4\t\t\n3\t00000003\t\n2\t00000002\t上海化工\n1\t00000001\t北京钢铁公司\n");
    run = runCli({"search", "北京", "--sort", "发票号码", "--desc"});
    QCOMPARE(run.out, "3\t00000003\t\n1\t00000001\t北京钢铁公司\n");
}

void CliTest::searchRefusesBadInput()
{
    TempProgramFolder folder;
    // Each form is refused with usage text: no query, two queries, a flag without a query, --sort
    // without a column, and --desc without --sort.
    for (const QStringList &args : {QStringList{"search"}, QStringList{"search", "a", "b"}, QStringList{"search", "--count"},
                                    QStringList{"search", "a", "--sort"}, QStringList{"search", "a", "--desc"}}) {
        const Run run = runCli(args);
        QCOMPARE(run.status, 2);
        QVERIFY2(run.err.contains("usage"), qPrintable(run.err));
    }
    const Run unknown = runCli({"search", "a", "--sort", "没有此列"});
    QCOMPARE(unknown.status, 2);
    QVERIFY2(unknown.err.contains("没有此列"), qPrintable(unknown.err));
    // A vexa.mdb holding plain bytes must be refused as not this program's database.
    QFile foreign(folder.file("vexa.mdb"));
    QVERIFY(foreign.open(QIODevice::WriteOnly));
    foreign.write("not ours");
    foreign.close();
    const Run run = runCli({"search", "x"});
    QCOMPARE(run.status, 2);
    QVERIFY2(run.err.contains("不是本程序的数据库"), qPrintable(run.err));
}

void CliTest::wholeInvoices()
{
    const TempProgramFolder folder; // the command's program folder
    // The steps run in order against one database, so each expected output depends on the steps
    // before it. new gives cid 1 and its copy cid 2. Deleting 1 prints 2, and deleting 2 prints
    // none once no invoice is left.
    const struct { QStringList args; int status; QString out; QString err; } steps[] = {
        {{"invoice", "new", "2024-05-09"}, 0, "1\n", ""},
        {{"invoice", "copy", "1", "2024-06-01"}, 0, "2\n", ""},
        {{"invoice", "copy", "9"}, 2, "", "没有 cid 为“9”的发票"},
        {{"invoice", "new", "2024-13-01"}, 2, "", "日期“2024-13-01”无效"},
        {{"invoice", "delete"}, 2, "", "usage"},
        {{"invoice", "delete", "1"}, 0, "2\n", ""},
        {{"invoice", "delete", "2"}, 0, "none\n", ""},
    };
    for (const auto &step : steps) {
        const Run run = runCli(step.args);
        QCOMPARE(run.status, step.status);
        QCOMPARE(run.out, step.out);
        QVERIFY2(run.err.contains(step.err), qPrintable(run.err));
    }
}

void CliTest::collectionReports_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("csv");
    QTest::addColumn<QString>("err");
    // In the expected CSV, hcom joins the invoice number and the buyer. A field holding a comma or
    // quote is quoted, with its quotes doubled as in RFC 4180. Rows come in the text order of the
    // number, so 10 and 11 come before 9.
    const QString all = "cid,hcom,tje\n"
                        "2,\" 10  甲,\"\"公司\"\"\",200.50\n"
                        "3, 11  乙公司,5.00\n"
                        "1,\" 9  甲,\"\"公司\"\"\",100.00\n";
    QTest::newRow("all, invoice 10 before 9") << QStringList{"all"} << 0 << all << "";
    QTest::newRow("unpaid of a buyer") << QStringList{"unpaid", "--buyer", "甲,\"公司\""} << 0
                                       << "cid,hcom,tje\n1,\" 9  甲,\"\"公司\"\"\",100.00\n" << "";
    // Both range ends count: 2026-01-15 and 2026-02-01 are inside, while 2026-01-10 is not.
    QTest::newRow("range with both ends") << QStringList{"all", "--from", "2026-01-15", "--to", "2026-02-01"} << 0
                                          << "cid,hcom,tje\n2,\" 10  甲,\"\"公司\"\"\",200.50\n3, 11  乙公司,5.00\n" << "";
    // No matching row gives status 1, a message on standard error and no output file.
    QTest::newRow("no match") << QStringList{"unpaid", "--from", "2026-01-15", "--to", "2026-01-15"} << 1 << ""
                              << "没有记录\n";
    QTest::newRow("bad date") << QStringList{"all", "--from", "2026-01-01", "--to", "2026-13-01"} << 2 << ""
                              << "“到”日期“2026-13-01”无法识别";
}

void CliTest::collectionReports()
{
    QFETCH(QStringList, args);
    QFETCH(int, status);
    QFETCH(QString, csv);
    QFETCH(QString, err);
    QTemporaryDir folder;
    // VEXA_HOME is set in this process because runCli is called here without a home. The scope
    // guard restores or unsets it when the function returns, including after a failed check.
    const QByteArray previousHome = qgetenv("VEXA_HOME");
    qputenv("VEXA_HOME", folder.path().toUtf8());
    const auto restore = qScopeGuard([&] {
        if (previousHome.isEmpty())
            qunsetenv("VEXA_HOME");
        else
            qputenv("VEXA_HOME", previousHome);
    });
    // init must run first so vexa.mdb exists before the rows are inserted; the two .prt templates
    // serve the --pdf run.
    QCOMPARE(runCli({"init"}).status, 0);
    for (const char *name : {"sk.prt", "wsk.prt"})
        QVERIFY(QFile::copy(QDir(qEnvironmentVariable("VEXA_RESOURCES")).filePath(name), folder.filePath(name)));
    {
        // A named QSQLITE connection writes the rows directly. removeDatabase comes after the
        // block, so no QSqlDatabase handle to that connection is still alive.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "cli-fixture");
        db.setDatabaseName(folder.filePath("vexa.mdb"));
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec("insert into title (发票号码, 开票日期, 购货单位名称, 是否收款, 小写金额) values "
                       "('9', '2026-01-10', '甲,\"公司\"', 0, '100.00'), ('10', '2026-01-15', '甲,\"公司\"', 1, '200.50'), "
                       "('11', '2026-02-01', '乙公司', 0, '5.00')"));
        db.close();
    }
    QSqlDatabase::removeDatabase("cli-fixture");

    const QString out = folder.filePath("out.csv");
    const Run run = runCli(QStringList{"report"} + args + QStringList{"--csv", out});
    QCOMPARE(run.status, status);
    if (err.isEmpty())
        QCOMPARE(run.err, QString());
    else
        QVERIFY2(run.err.startsWith(err), qPrintable(run.err));
    QFile file(out);
    // The CSV exists exactly when the command succeeded.
    QCOMPARE(file.exists(), status == 0);
    if (status == 0) {
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(file.readAll()), csv);
        // The same rows printed through the template.
        const QString pdf = folder.filePath("out.pdf");
        QCOMPARE(runCli(QStringList{"report"} + args + QStringList{"--pdf", pdf}).status, 0);
        QFile printed(pdf);
        QVERIFY(printed.open(QIODevice::ReadOnly));
        // Only the PDF signature is checked here, not the page content.
        QVERIFY(printed.read(5) == "%PDF-");
    }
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
    // The margin is 10 / 25.4 × 72 ≈ 28.35 pt and 627.40 units × 0.75 = 470.55 pt, so the number
    // must start within 4 pt of about 498.9 pt.
    QVERIFY(qAbs(wordLeft(pdf, QStringLiteral("00000002")) - (margin + 627.40 * 0.75)) < 4);
    QVERIFY(wordLeft(pdf, QStringLiteral("甲公司2")) > 0);
    const double amountLeft = wordLeft(pdf, QStringLiteral("3.00"));
    // JE1's box runs from 28.35 + 422.36 ≈ 450.7 pt to 28.35 + 498.9 ≈ 527.3 pt, and the
    // right-aligned 3.00 must start inside it.
    QVERIFY(amountLeft > margin + 563.15 * 0.75 && amountLeft < margin + (563.15 + 102.05) * 0.75);
    // Only the invoice chosen by --number is printed, so the other buyer's name is absent.
    QCOMPARE(wordLeft(pdf, QStringLiteral("甲公司1")), -1.0);
}

void CliTest::printsABatchIntoOnePdf_data()
{
    QTest::addColumn<QStringList>("selection");
    QTest::addColumn<int>("pages");
    // Page counts follow from the two fixture invoices, dated 15 January and 15 February 2024.
    // --from 1 February keeps only the second, --to 31 January keeps only the first, and the sales
    // list gives one page per invoice.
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
    // The eight-byte signature that every PNG file starts with.
    QCOMPARE(file.read(8), QByteArray("\x89PNG\r\n\x1a\n"));
}

void CliTest::refusesBadPrintArguments_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    const QStringList pdf{"--pdf", "x.pdf"};
    // Each row breaks one rule: exactly one selection, a --template, exactly one of --pdf, --png
    // and --printer, a known printer and invoice, a parseable date and cid, an existing template,
    // and known options with their values.
    QTest::newRow("no selection") << QStringList{"--template", "zzsfp108.fr3"} + pdf << "--invoice";
    QTest::newRow("two selections") << QStringList{"--all", "--number", "1", "--template", "zzsfp108.fr3"} + pdf
                                    << "--invoice";
    QTest::newRow("no template") << QStringList{"--all"} + pdf << "--template";
    QTest::newRow("two outputs") << QStringList{"--all", "--template", "zzsfp108.fr3", "--png", "x.png"} + pdf
                                 << "exactly one";
    QTest::newRow("no output") << QStringList{"--all", "--template", "zzsfp108.fr3"} << "exactly one";
    QTest::newRow("printer and file") << QStringList{"--all", "--template", "zzsfp108.fr3", "--printer", "P"} + pdf
                                      << "exactly one";
    QTest::newRow("unknown printer") << QStringList{"--all", "--template", "zzsfp108.fr3", "--printer", "没有这台"}
                                     << "找不到打印机“没有这台”";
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
    // Runs in the fixture folder; every refusal must exit with 2 and carry its message in standard
    // error.
    const Run run = runCli(QStringList{"print"} + args, folder.path());
    QCOMPARE(run.status, 2);
    QVERIFY2(run.err.contains(message), qPrintable(run.err));
    QVERIFY(!QFile::exists(folder.file(QStringLiteral("x.pdf"))));
}

void CliTest::importsSheets()
{
    QTemporaryDir home;
    const QString goods = home.filePath(QStringLiteral("商品.csv"));
    QFile file(goods);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The third row's 单价 is not a number, counting the header as row 1. The import stops there
    // with status 2, naming the row and the column.
    file.write("商品编号,名称,规格型号,产地,单位,单价,含税单价\nA,笔,,,支,1,1.17\nB,纸,,,包,十二,\n");
    file.close();

    Run run = runCli({"import", "goods", goods}, home.path());
    QCOMPARE(run.status, 2);
    QCOMPARE(run.err, QStringLiteral("无效的数据文件,\n请检查EXCEL数据格式是否正确\n是否跟要求一致\n"
                                     "第3行“单价”列：“十二”不是数字\n"));
    run = runCli({"import", "goods", goods}, home.path()); // the row before the failure was kept
    QCOMPARE(run.status, 2);

    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("商品编号,名称,规格型号,产地,单位,单价,含税单价\nA,笔,,,支,1,1.17\nC,墨,,,瓶,3,\n");
    file.close();
    run = runCli({"import", "goods", goods}, home.path());
    // A was kept from the first attempt and is skipped; only C is added.
    QCOMPARE(run.out, QStringLiteral("added 1, skipped 1\n"));
    QCOMPARE(run.status, 0);

    run = runCli({"import", "lines", goods}, home.path());
    // Importing lines needs an existing invoice, and none has been created in this folder.
    QCOMPARE(run.err, QStringLiteral("还没有发票，无法导入货物；请先增加一张发票。\n"));
    QCOMPARE(run.status, 2);
    // --invoice is refused together with goods, and the usage text is printed.
    run = runCli({"import", "goods", goods, "--invoice", "1"}, home.path());
    QVERIFY(run.err.startsWith(QStringLiteral("usage: vexa-cli import")));
    QCOMPARE(run.status, 2);
}

} // namespace vexa::tests

// QTEST_GUILESS_MAIN builds a QCoreApplication, so the suite runs without a display.
QTEST_GUILESS_MAIN(vexa::tests::CliTest)
#include "tst_cli.moc"
