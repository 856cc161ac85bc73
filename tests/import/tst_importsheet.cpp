// ImportSheet with each profile: what reaches the tables, what is skipped,
// how a failure is reported and that it leaves nothing half-written.
#include "database.h"
#include "importfailure.h"
#include "importsheet.h"
#include "invoiceschema.h"
#include "lineimport.h"
#include "money.h"
#include "sheetfixtures.h"
#include "tempprogramfolder.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>


using namespace vexa;
using namespace vexa::fixtures;

// Each test works on a fresh temporary program folder and a database file opened with
// invoiceSchema(), built in init and dropped in cleanup; QTest runs these around every test
// function and every data row, so each case starts with empty tables.
class ImportSheetTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void importsEachProfile();
    void goodsSheets_data();
    void goodsSheets();
    void linesAreAppendedAsTheSheetGivesThem();
    void linesNeedAnInvoice();
    void aLockedDatabaseWritesNothing();
    void aKilledImportLeavesNoneOfItsRows();
    void progressIsReported();

private:
    QStringList column(const QString &sql);
    QString file(const QString &name) const { return m_folder->file(name); }

    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<Database> m_db;
};

void ImportSheetTest::init()
{
    m_folder = std::make_unique<TempProgramFolder>();
    m_db = std::make_unique<Database>(QStringLiteral("import-test"));
    m_db->open(m_folder->file(QStringLiteral("vexa.mdb")), invoiceSchema());
}

void ImportSheetTest::cleanup()
{
    // The database goes before the folder, so its connection ends before the folder holding its
    // file is removed.
    m_db.reset();
    m_folder.reset();
}

// Flattens each result row to one string, values joined by '|' and a null shown as ∅, so a whole
// result compares with one QStringList; a row ('乙公司', '001', NULL) becomes "乙公司|001|∅".
QStringList ImportSheetTest::column(const QString &sql)
{
    QStringList values;
    QSqlQuery q = m_db->exec(sql);
    while (q.next()) {
        QStringList row;
        for (int i = 0; i < q.record().count(); ++i)
            row << (q.value(i).isNull() ? QStringLiteral("∅") : q.value(i).toString());
        values << row.join(QLatin1Char('|'));
    }
    return values;
}

// One row through each profile, each in another format (.xlsx, .csv, .xls), since writeSheet picks
// the format from the suffix and names the sheet after the file, so the buyers sheet is 购货单位.
void ImportSheetTest::importsEachProfile()
{
    const QString buyers = file(QStringLiteral("购货单位.xlsx"));
    // The account number is written as a double; it comes back as 6222021234567890, with no
    // exponent and no fraction.
    writeSheet(buyers, {{"单位名称", "纳税人识别号", "地址电话", "电话", "开户行及帐号", "帐号"},
                        {"甲公司", "91350200MA2Y0XXX1", "厦门市", "0592-1234567", "工行", 6222021234567890.0}});
    QCOMPARE(ImportSheet(*m_db, ImportProfile::buyers()).run(buyers).added, 1);
    QCOMPARE(column("select 单位名称, 纳税人识别号, 地址电话, 电话, 开户行及帐号, 帐号 from 购货单位"),
             QStringList{"甲公司|91350200MA2Y0XXX1|厦门市|0592-1234567|工行|6222021234567890"});

    const QString sellers = file(QStringLiteral("销货单位.csv"));
    // The heading is in another order than the table's columns and the data row gives only two
    // cells: columns are matched by name, 帐号 keeps its leading zeros as text, and the missing
    // cells land as NULL.
    writeSheet(sellers, {{"帐号", "单位名称", "电话", "开户行及帐号", "地址电话", "纳税人识别号"}, {"001", "乙公司"}});
    QCOMPARE(ImportSheet(*m_db, ImportProfile::sellers()).run(sellers).added, 1);
    QCOMPARE(column("select 单位名称, 帐号, 电话 from 销货单位"), QStringList{"乙公司|001|∅"});

    const QString goods = file(QStringLiteral("商品.xls"));
    // 单价 is an int and 含税单价 a double; they are read back as 10 and 11.7 in table sp.
    writeSheet(goods, {{"商品编号", "名称", "规格型号", "产地", "单位", "单价", "含税单价"},
                       {"A01", "苹果", "一级", "山东", "斤", 10, 11.7}});
    QCOMPARE(ImportSheet(*m_db, ImportProfile::goods()).run(goods).added, 1);
    QCOMPARE(column("select 商品编号, 名称, 规格型号, 产地, 单位, 单价, 含税单价 from sp"),
             QStringList{"A01|苹果|一级|山东|斤|10|11.7"});
}

// Each row gives the file name (whose base name is the sheet sought), the sheet's rows, the text
// the failure reason must start with, and the 商品编号 values expected in sp afterwards.
void ImportSheetTest::goodsSheets_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<Rows>("rows");
    QTest::addColumn<QString>("reason"); // empty: the import succeeds
    QTest::addColumn<QStringList>("codes"); // 商品编号 in the table afterwards, 编号 order

    const QVariantList heading{"商品编号", "名称", "规格型号", "产地", "单位", "单价", "含税单价"};
    const QStringList before{"OLD"};
    // Empty rows make goodsSheets write a workbook whose only sheet is 其它, so the reason ends by
    // listing that sheet.
    QTest::newRow("sheet missing") << "买方.xls" << Rows{} << "工作簿中没有名为“买方”的工作表；工作簿中的工作表：其它"
                                   << before;
    // ".xls" has an empty base name, so the sheet sought has an empty name and cannot match the 商品
    // sheet that is written.
    QTest::newRow("file name of four characters") << ".xls" << Rows{heading, {"A"}}
                                                  << "工作簿中没有名为“”的工作表" << before;
    // Reasons count sheet rows from 1 with the heading as row 1; a missing key column is reported
    // at row 2 and lists the heading's names joined by 、.
    QTest::newRow("key column missing") << "商品.xls" << Rows{{"名称", "单价"}, {"梨", 1}}
                                        << "第2行：工作表没有“商品编号”列；第1行的列名：名称、单价" << before;
    // Row 2's key OLD is already in sp, so that row is skipped without needing 规格型号; the missing
    // column is only reported at row 3, the first row that would be written.
    QTest::newRow("other column missing, at the first row written")
        << "商品.xls" << Rows{{"商品编号", "名称"}, {"OLD", "已有"}, {"B", "梨"}}
        << "第3行：工作表没有“规格型号”列；第1行的列名：商品编号、名称" << before;
    QTest::newRow("heading only") << "商品.xls" << Rows{heading} << "" << before;
    // OLD is skipped and keeps 原有; only one B row is stored; old matches OLD because keys ignore
    // ASCII case.
    QTest::newRow("duplicates in table and sheet")
        << "商品.xls" << Rows{heading, {"OLD", "改"}, {"B", "一"}, {"B", "二"}, {"old", "大小写"}} << ""
        << QStringList{"OLD", "B"}; // keys compare without regard to ASCII case
    // A key holding an apostrophe must be stored as it is and its second row must be seen as a
    // duplicate.
    QTest::newRow("quote in a key") << "商品.xls" << Rows{heading, {"甲'乙", "q"}, {"甲'乙", "q2"}} << ""
                                    << QStringList{"OLD", "甲'乙"};
    // Row 3's 单价 is not a number: the import fails there, C from row 2 stays in sp, and E after
    // the failure is never written.
    QTest::newRow("not a number, rows before kept")
        << "商品.xls" << Rows{heading, {"C", "一", "", "", "", 12}, {"D", "二", "", "", "", "十二"}, {"E"}}
        << "第3行“单价”列：“十二”不是数字" << QStringList{"OLD", "C"};
    // An .xlsx with an extra 备注 column and the columns reversed: matched by name, the extra column
    // ignored.
    QTest::newRow("extra and reordered columns")
        << "商品.xlsx" << Rows{{"备注", "含税单价", "单位", "产地", "单价", "规格型号", "名称", "商品编号"}, {"x", 2, "个", "", 1, "", "钉", "F"}}
        << "" << QStringList{"OLD", "F"};
}

void ImportSheetTest::goodsSheets()
{
    QFETCH(QString, name);
    QFETCH(Rows, rows);
    QFETCH(QString, reason);
    QFETCH(QStringList, codes);
    // Every case starts with OLD (名称 原有) in sp, so each checks that it is neither duplicated nor
    // changed.
    m_db->exec(QStringLiteral("insert into sp (商品编号, 名称) values ('OLD', '原有')"));
    const QString path = file(name);
    if (rows.isEmpty())
        writeXls(path, {{"其它", {{"商品编号"}}}});
    else if (name.startsWith(QLatin1Char('.')))
        writeXls(path, {{"商品", rows}}); // a sheet cannot be named by nothing
    else
        writeSheet(path, rows);

    // A failure must be an ImportFailure whose reason starts with the expected text (a list of
    // sheets may follow) and whose message is a fixed prefix with \r breaks followed by that
    // reason.
    try {
        ImportSheet(*m_db, ImportProfile::goods()).run(path);
        QVERIFY2(reason.isEmpty(), "the import should have failed");
    } catch (const ImportFailure &failure) {
        QVERIFY2(!reason.isEmpty(), qPrintable(failure.reason()));
        QVERIFY2(failure.reason().startsWith(reason), qPrintable(failure.reason()));
        QCOMPARE(failure.message(), QStringLiteral("无效的数据文件,\r请检查EXCEL数据格式是否正确\r是否跟要求一致\r") + failure.reason());
    }
    // Checked whether or not the import failed, since rows written before a failure stay.
    QCOMPARE(column("select 商品编号 from sp order by 编号"), codes);
    // A row already there keeps its values.
    QCOMPARE(column("select 名称 from sp where 商品编号='OLD'"), QStringList{"原有"});
}

void ImportSheetTest::linesAreAppendedAsTheSheetGivesThem()
{
    // Two invoices; the lines added below get cid 2, so newestInvoice picks the second one.
    m_db->exec(QStringLiteral("insert into title (发票号码) values ('1')"));
    m_db->exec(QStringLiteral("insert into title (发票号码) values ('2')"));
    m_db->exec(QStringLiteral("insert into detail (cid, 货物应税名称) values (2, '原有')"));
    const QString path = file(QStringLiteral("货物.xls"));
    // 含税单价 lands in detail's 其它4 column; 金额 and 税额 are stored as whole numbers scaled by 10000
    // (99.99 → 999900, 5.1 → 51000), while 数量 and 单价 keep their values; the second row's empty
    // cells stay NULL.
    writeSheet(path, {{"货物应税名称", "规格型号", "单位", "数量", "含税单价", "单价", "金额", "税率", "税额"},
                      {"笔", "黑", "支", 3, 11.7, 10, 99.99, 17, 5.1},
                      {"纸", QVariant(), "包", QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()}});
    // The same sheet imported twice appends both times, since lines have no key that could count
    // as a duplicate: five rows in detail afterwards.
    for (int i = 0; i < 2; ++i)
        QCOMPARE(LineImport::run(*m_db, path, LineImport::newestInvoice(*m_db)).added, 2);

    // The amount stays as the sheet has it (not 3 × 10); empty cells stay empty.
    QCOMPARE(column("select cid, 货物应税名称, 规格型号, 单位, 数量, 其它4, 单价, 金额, 税率, 税额 from detail order by id"),
             (QStringList{"2|原有|∅|∅|∅|∅|∅|∅|∅|∅",
                          "2|笔|黑|支|3|11.7|10|999900|17|51000", "2|纸|∅|包|∅|∅|∅|∅|∅|∅",
                          "2|笔|黑|支|3|11.7|10|999900|17|51000", "2|纸|∅|包|∅|∅|∅|∅|∅|∅"}));

    // A text longer than its column is refused by name, not cut.
    writeSheet(path, {{"单位", "货物应税名称", "规格型号", "数量", "含税单价", "单价", "金额", "税率", "税额"},
                      {QString(21, QLatin1Char('x')), "笔"}});
    // The reason names the row, the column and the whole rejected text, and is compared in full.
    try {
        LineImport::run(*m_db, path, 2);
        QFAIL("a unit of 21 characters was imported");
    } catch (const ImportFailure &failure) {
        QCOMPARE(failure.reason(), QStringLiteral("第2行“单位”列：“%1”超过20个字符").arg(QString(21, QLatin1Char('x'))));
    }
}

void ImportSheetTest::linesNeedAnInvoice()
{
    const QString path = file(QStringLiteral("货物.csv"));
    writeSheet(path, {{"货物应税名称"}, {"笔"}});
    // The expression throws whether the lookup of the newest invoice fails or the run does; an
    // invoice id 7 that does not exist fails as well, and detail stays empty.
    QVERIFY_THROWS_EXCEPTION(Error, LineImport::run(*m_db, path, LineImport::newestInvoice(*m_db)));
    QVERIFY_THROWS_EXCEPTION(Error, LineImport::run(*m_db, path, 7));
    QCOMPARE(column("select count(*) from detail"), QStringList{"0"});
}

void ImportSheetTest::aLockedDatabaseWritesNothing()
{
    const QString path = file(QStringLiteral("商品.csv"));
    writeSheet(path, {{"商品编号"}, {"A"}});
    // A second connection to the same file, under its own connection name.
    Database other(QStringLiteral("import-test-other"));
    other.open(m_db->fileName(), invoiceSchema());
    // held keeps a transaction open on the other connection until the rollback below.
    TransactionScope held(other);
    // A short busy timeout, so the import gives up on the lock quickly; the reason must then
    // mention 其他程序.
    m_db->setBusyTimeout(50);
    try {
        ImportSheet(*m_db, ImportProfile::goods()).run(path);
        QFAIL("imported into a locked database");
    } catch (const ImportFailure &failure) {
        QVERIFY2(failure.reason().contains(QStringLiteral("其他程序")), qPrintable(failure.reason()));
    }
    // The hold ends before sp is counted through m_db, which must still show no rows.
    held.rollback();
    QCOMPARE(column("select count(*) from sp"), QStringList{"0"});
}

void ImportSheetTest::aKilledImportLeavesNoneOfItsRows()
{
    const QString path = file(QStringLiteral("商品.csv"));
    Rows rows{{"商品编号", "名称", "规格型号"}};
    // 100000 rows make the import run long enough to be killed while it is writing.
    const int count = 100000;
    for (int i = 0; i < count; ++i)
        rows.append({QStringLiteral("K%1").arg(i), QStringLiteral("货物名称%1").arg(i), QStringLiteral("规格型号%1").arg(i)});
    writeSheet(path, rows);
    const QString dbFile = m_db->fileName();
    // The file name is kept and the test's own connection dropped, so only the child works on the
    // file until it is reopened below.
    m_db.reset();

    // vexa-cli is killed once the import has begun writing (the write-ahead
    // log grows): the file must hold all of the import or none of it.
    QProcess cli;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // VEXA_HOME points the child at the test's temporary program folder; VEXA_BIN below gives the
    // folder holding vexa-cli.
    env.insert(QStringLiteral("VEXA_HOME"), m_folder->path());
    cli.setProcessEnvironment(env);
    cli.start(QDir(qEnvironmentVariable("VEXA_BIN")).filePath(QStringLiteral("vexa-cli")),
              {QStringLiteral("import"), QStringLiteral("goods"), path});
    QVERIFY(cli.waitForStarted());
    const QFileInfo wal(dbFile + QStringLiteral("-wal"));
    // Polls every 5 ms until the child exits or the -wal file beside the database reaches 64 KiB;
    // a fresh QFileInfo is built each time because QFileInfo caches a file's size.
    while (!cli.waitForFinished(5) && QFileInfo(wal.filePath()).size() < 64 * 1024) {
    }
    // If the child has already finished, the kill does nothing and the count must then be the full
    // 100000.
    cli.kill();
    cli.waitForFinished();

    m_db = std::make_unique<Database>(QStringLiteral("import-test-after"));
    m_db->open(dbFile, invoiceSchema());
    // integrity_check returns a single row "ok" for a sound file.
    QCOMPARE(column("pragma integrity_check"), QStringList{"ok"});
    const QString stored = column("select count(*) from sp").value(0);
    // Only 0 or all 100000 rows are accepted; any count between means part of the import survived.
    QVERIFY2(stored == QLatin1String("0") || stored == QString::number(count), qPrintable(stored));
}

void ImportSheetTest::progressIsReported()
{
    const QString path = file(QStringLiteral("商品.csv"));
    Rows rows{{"商品编号", "名称", "规格型号", "产地", "单位", "单价", "含税单价"}};
    // 1000 data rows with only a key, so every row is written and reported.
    for (int i = 0; i < 1000; ++i)
        rows.append({QStringLiteral("P%1").arg(i)});
    writeSheet(path, rows);
    QList<int> seen;
    ImportSheet import(*m_db, ImportProfile::goods());
    import.setProgress([&](int done, int total) {
        QCOMPARE(total, 1000);
        seen.append(done);
    });
    import.run(path);
    QCOMPARE(seen.first(), 0);
    QCOMPARE(seen.last(), 1000);
    QVERIFY(seen.size() <= 102);
    QVERIFY(std::is_sorted(seen.begin(), seen.end()));
}

int runImportSheetTests(int argc, char **argv)
{
    ImportSheetTest test;
    // Returns QTest::qExec's result, nonzero when any test fails.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_importsheet.moc"
