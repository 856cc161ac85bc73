// Runs the built vexa-cli the way a script would and checks what it prints.
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QFile>
#include <QProcessEnvironment>
#include <QTemporaryDir>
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
    void importsSheets();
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

void CliTest::importsSheets()
{
    QTemporaryDir home;
    const QString goods = home.filePath(QStringLiteral("商品.csv"));
    QFile file(goods);
    QVERIFY(file.open(QIODevice::WriteOnly));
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
    QCOMPARE(run.out, QStringLiteral("added 1, skipped 1\n"));
    QCOMPARE(run.status, 0);

    run = runCli({"import", "lines", goods}, home.path());
    QCOMPARE(run.err, QStringLiteral("还没有发票，无法导入货物；请先增加一张发票。\n"));
    QCOMPARE(run.status, 2);
    run = runCli({"import", "goods", goods, "--invoice", "1"}, home.path());
    QVERIFY(run.err.startsWith(QStringLiteral("usage: vexa-cli import")));
    QCOMPARE(run.status, 2);
}

} // namespace vexa::tests

QTEST_GUILESS_MAIN(vexa::tests::CliTest)
#include "tst_cli.moc"
