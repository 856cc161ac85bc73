// Whole-invoice commands, the line reactions on the line dataset, the stored
// totals, and the header helpers, on a fresh program folder's database.
#include "error.h"
#include "invoicecommands.h"
#include "invoicedate.h"
#include "shareddatasets.h"
#include "tempprogramfolder.h"
#include "unitpick.h"

#include <QSqlQuery>
#include <QTest>

#include <memory>

namespace vexa::tests {

// Each test starts from init on a new program folder and database, so cids begin at 1 and earlier
// tests leave nothing behind.
class InvoiceCommandsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void lineReactions_data();
    void lineReactions();
    void chineseDates_data();
    void chineseDates();
    void unitPickCopiesSixColumns();
    void addSavesPendingEditsAndShowsTheNewInvoice();
    void copyTakesHeaderAndLinesButNotTheFormsOwn();
    void copyIsOneTransaction();
    void saveWritesHeaderAndLines();
    void deleteRemovesHeaderAndLines_data();
    void deleteRemovesHeaderAndLines();
    void deleteIsOneTransaction();
    void storedTotalsFollowTheLines();

private:
    // Returns the first column of the first row, or a null QVariant when the query yields no row.
    QVariant scalar(const QString &sql)
    {
        QSqlQuery q = m_data->cnn.exec(sql);
        return q.next() ? q.value(0) : QVariant();
    }
    // A null result, such as a sum over no rows, reads as 0.
    int count(const QString &sql) { return scalar(sql).toInt(); }
    // Invoices with cids 1..n, invoice k having k lines.
    void invoices(int n);
    // Called after invoices() inserts rows; the header dataset then shows the newest invoice, cid
    // n, as the copy test asserts.
    void open()
    {
        m_data->titleqry.open();
        m_data->detailqry.open();
    }

    // cleanup resets m_data before m_folder, so the datasets are gone before the folder object is
    // destroyed.
    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<SharedDatasets> m_data;
};

void InvoiceCommandsTest::init()
{
    m_folder = std::make_unique<TempProgramFolder>();
    m_data = std::make_unique<SharedDatasets>();
    m_data->openDatabase();
}

void InvoiceCommandsTest::cleanup()
{
    m_data.reset();
    m_folder.reset();
}

void InvoiceCommandsTest::invoices(int n)
{
    for (int k = 1; k <= n; ++k) {
        m_data->cnn.exec(QStringLiteral("insert into title (发票号码, 购货单位名称) values ('%1', '买方%1')").arg(k));
        // Line m gets quantity and amount m, so invoice k's quantities sum to k(k+1)/2, which is
        // 55 for k = 10.
        for (int line = 1; line <= k; ++line)
            m_data->cnn.exec(QStringLiteral("insert into detail (cid, 货物应税名称, 数量, 金额) values (%1, '货%2', %2, %2)")
                                 .arg(k).arg(line));
    }
}

void InvoiceCommandsTest::lineReactions_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<double>("price");
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("tax");
    // 1 × 2.125 = 2.125 is a tie and rounds to 2.12; no rate is set, so the tax is 0.
    QTest::newRow("tie goes to the even fen") << QStringList{"数量=1", "单价=2.125"} << 2.125 << "2.12" << "0";
    // 3 × 10 = 30, and 17% of 30 gives 5.1.
    QTest::newRow("quantity, price, rate") << QStringList{"数量=3", "单价=10", "税率=17"} << 10.0 << "30" << "5.1";
    // 2 × 20 = 40 gives a tax of 6.8; typing 50 afterwards changes only the amount.
    QTest::newRow("typed amount keeps the tax of quantity times price")
        << QStringList{"数量=2", "单价=20", "税率=17", "金额=50"} << 20.0 << "50" << "6.8";
    // The 其它4 value 100 includes tax: price 100 / 1.17 ≈ 85.4700855, amount 85.47 and tax 14.53,
    // which add back to 100.
    QTest::newRow("inclusive price divides by 1.17")
        << QStringList{"数量=1", "税率=17", "其它4=100"} << 85.4700855 << "85.47" << "14.53";
    // 10 × 17% would give 1.7; the typed 9 replaces it and stays.
    QTest::newRow("typed tax stays") << QStringList{"数量=1", "单价=10", "税率=17", "税额=9"} << 10.0 << "10" << "9";
}

void InvoiceCommandsTest::lineReactions()
{
    QFETCH(QStringList, steps);
    QFETCH(double, price);
    QFETCH(QString, amount);
    QFETCH(QString, tax);
    invoices(1);
    open();
    Dataset &lines = m_data->detailqry;
    // Invoice 1's own line is left alone. Each step is written into a new line as "column=value",
    // split at the first '='.
    lines.append();
    for (const QString &step : steps)
        lines.setValue(step.section('=', 0, 0), step.section('=', 1));
    QCOMPARE(lines.value("单价").toDouble(), price);
    QCOMPARE(lines.value("金额").toString(), amount);
    QCOMPARE(lines.value("税额").toString(), tax);
    // Assigning the same quantity again runs the chain again.
    lines.setValue("金额", "1");
    // The amount was just set to 1. Setting the quantity again recomputes it as quantity × price,
    // so the typed-50 row falls back to 2 × 20 = 40.
    lines.setValue("数量", lines.value("数量"));
    QCOMPARE(lines.value("金额").toString(), amount == "50" ? "40" : amount);
}

void InvoiceCommandsTest::chineseDates_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("text");
    // Month and day always take two digits: 7 and 6 become 07 and 06.
    QTest::newRow("month and day padded") << QDate(2015, 7, 6) << "2015年07月06日";
    QTest::newRow("two-digit month and day") << QDate(2015, 12, 25) << "2015年12月25日";
    QTest::newRow("first of March") << QDate(2016, 3, 1) << "2016年03月01日";
}

void InvoiceCommandsTest::chineseDates()
{
    QFETCH(QDate, date);
    QFETCH(QString, text);
    QCOMPARE(chineseDate(date), text);
    invoices(1);
    open();
    // setInvoiceDate fills both the date column and its Chinese text on the open header.
    setInvoiceDate(m_data->titleqry, date);
    QCOMPARE(m_data->titleqry.value("中文日期").toString(), text);
    QCOMPARE(m_data->titleqry.value("开票日期").toDate(), date);
}

void InvoiceCommandsTest::unitPickCopiesSixColumns()
{
    invoices(1);
    // Header values set beforehand show which columns the copy overwrites.
    m_data->cnn.exec("update title set 购电话2='旧电话', 购识别号2='第二号'");
    // The register row leaves its phone empty, and 购电话2 must be emptied by it; 购识别号2 is not
    // touched by the copy and keeps 第二号.
    m_data->cnn.exec("insert into 购货单位 (单位名称, 纳税人识别号, 地址电话, 开户行及帐号, 帐号) "
                     "values ('甲公司', '9133', '杭州路1号 0571-1234', '工商银行', '6222')");
    open();
    m_data->ghqry.open();
    // A buyer copy changes only 购 columns, so the seller name stays null.
    copyUnit(m_data->titleqry, m_data->ghqry, InvoiceParty::Buyer);
    Dataset &t = m_data->titleqry;
    QCOMPARE(t.value("购货单位名称").toString(), "甲公司");
    QCOMPARE(t.value("购货纳税人识别号").toString(), "9133");
    QCOMPARE(t.value("购货单位地址").toString(), "杭州路1号 0571-1234");
    QCOMPARE(t.value("购货单位银行").toString(), "工商银行");
    QCOMPARE(t.value("购帐号2").toString(), "6222");
    QVERIFY(t.value("购电话2").isNull()); // an empty register column empties the header's
    QCOMPARE(t.value("购识别号2").toString(), "第二号");
    QVERIFY(t.value("销货单位名称").isNull());
}

void InvoiceCommandsTest::addSavesPendingEditsAndShowsTheNewInvoice()
{
    invoices(2);
    open();
    // An unsaved edit on the shown header, cid 2, which addInvoice must write before it moves on.
    m_data->titleqry.setValue("备注1", "未保存的备注");
    const QDate today(2024, 5, 9);
    // After cids 1 and 2 the new one is 3. It is shown with the given date, no buyer, not paid, no
    // pending edit and no lines.
    const qint64 cid = InvoiceCommands(*m_data).addInvoice(today);
    QCOMPARE(cid, 3);
    QCOMPARE(count("select count(*) from title where cid=2 and 备注1='未保存的备注'"), 1);
    Dataset &t = m_data->titleqry;
    QCOMPARE(t.value("cid").toLongLong(), cid);
    QCOMPARE(t.value("开票日期").toDate(), today);
    QCOMPARE(t.value("中文日期").toString(), "2024年05月09日");
    QVERIFY(t.value("购货单位名称").isNull());
    QCOMPARE(t.value("是否收款").toBool(), false);
    QVERIFY(!t.isEditing());
    QCOMPARE(m_data->detailqry.rowCount(), 0);
}

void InvoiceCommandsTest::copyTakesHeaderAndLinesButNotTheFormsOwn()
{
    invoices(10);
    // Fills the shown invoice 10 with every column the copy must clear or keep, including eight 密码
    // columns and a blob in 码1.
    m_data->cnn.exec("update title set 检验码='12345 67890 12345 67890', 是否收款=1, 位数='二维码', 大小=80, "
                     "码1=x'89504e47', 销货单位名称='卖方', 备注2='备注', 是否打印格式=1 where cid=10");
    for (int i = 1; i <= 8; ++i)
        m_data->cnn.exec(QStringLiteral("update title set 密码%1='m%1' where cid=10").arg(i));
    open();
    QCOMPARE(m_data->titleqry.value("cid").toInt(), 10);
    const qint64 cid = InvoiceCommands(*m_data).copyInvoice(QDate(2024, 1, 2));
    QCOMPARE(cid, 11);
    Dataset &t = m_data->titleqry;
    QCOMPARE(t.value("cid").toLongLong(), cid);
    // The invoice number, check code, the sampled 密码 columns and 码1 must all come out null.
    for (const char *empty : {"发票号码", "检验码", "密码1", "密码4", "密码7", "密码8", "码1"})
        QVERIFY2(t.value(QString::fromUtf8(empty)).isNull(), empty);
    QCOMPARE(t.value("是否收款").toBool(), false);
    QCOMPARE(t.value("开票日期").toDate(), QDate(2024, 1, 2));
    QCOMPARE(t.value("中文日期").toString(), "2024年01月02日");
    QCOMPARE(t.value("购货单位名称").toString(), "买方10");
    QCOMPARE(t.value("销货单位名称").toString(), "卖方");
    QCOMPARE(t.value("位数").toString(), "二维码");
    QCOMPARE(t.value("大小").toDouble(), 80.0);
    QCOMPARE(t.value("备注2").toString(), "备注");
    QCOMPARE(t.value("是否打印格式").toBool(), true);
    // Every line, in order, under the new cid; the original keeps its own.
    QCOMPARE(m_data->detailqry.rowCount(), 10);
    // Lines keep their order: row r holds 货(r+1), while cid 10 keeps its own ten lines.
    for (int row = 0; row < 10; ++row)
        QCOMPARE(m_data->detailqry.value(row, m_data->detailqry.fieldIndex("货物应税名称")).toString(),
                 QStringLiteral("货%1").arg(row + 1));
    QCOMPARE(count("select count(*) from detail where cid=10"), 10);
    // 1 + 2 + … + 10 = 55, so every quantity was copied.
    QCOMPARE(count("select sum(数量) from detail where cid=11"), 55);
}

void InvoiceCommandsTest::copyIsOneTransaction()
{
    invoices(3);
    // A line that cannot be written half-way through the copy.
    m_data->cnn.exec("create trigger refuse before insert on detail when new.货物应税名称='货2' and new.cid>3 "
                     "begin select raise(abort, '写入失败'); end");
    // Invoice 3's lines are 货1 to 货3, and they are copied in order, so the trigger lets the copy's
    // first line in and aborts on its second.
    open();
    QVERIFY_THROWS_EXCEPTION(Error, InvoiceCommands(*m_data).copyInvoice(QDate(2024, 1, 2)));
    // Nothing of the copy remains: 3 headers, 1 + 2 + 3 = 6 lines, and invoice 3 still shown.
    QCOMPARE(count("select count(*) from title"), 3);
    QCOMPARE(count("select count(*) from detail"), 6);
    QCOMPARE(m_data->titleqry.value("cid").toInt(), 3);
}

void InvoiceCommandsTest::saveWritesHeaderAndLines()
{
    invoices(1);
    open();
    // A header edit and a new line with quantity 2 and price 3 are both pending when saveInvoice
    // runs.
    m_data->titleqry.setValue("开票人", "张三");
    m_data->detailqry.append();
    m_data->detailqry.setValue("货物应税名称", "新货");
    m_data->detailqry.setValue("数量", 2);
    m_data->detailqry.setValue("单价", 3);
    InvoiceCommands(*m_data).saveInvoice();
    QVERIFY(!m_data->titleqry.isEditing());
    QVERIFY(!m_data->detailqry.isEditing());
    QCOMPARE(count("select count(*) from title where 开票人='张三'"), 1);
    // The amount 2 × 3 = 6 is found as 60000, so the stored 金额 is the amount times 10000.
    QCOMPARE(count("select count(*) from detail where cid=1 and 货物应税名称='新货' and 金额=60000"), 1);
}

void InvoiceCommandsTest::deleteRemovesHeaderAndLines_data()
{
    QTest::addColumn<int>("invoiceCount");
    QTest::addColumn<int>("deleted");
    QTest::addColumn<int>("shown"); // 0: none left
    // Deleting the newest shows the one before it; deleting any other shows the next newer one.
    QTest::newRow("newest shows the next older") << 3 << 3 << 2;
    QTest::newRow("middle shows the next newer") << 3 << 2 << 3;
    QTest::newRow("oldest shows the next newer") << 3 << 1 << 2;
    QTest::newRow("the only invoice leaves none") << 1 << 1 << 0;
}

void InvoiceCommandsTest::deleteRemovesHeaderAndLines()
{
    QFETCH(int, invoiceCount);
    QFETCH(int, deleted);
    QFETCH(int, shown);
    invoices(invoiceCount);
    open();
    InvoiceCommands commands(*m_data);
    QVERIFY(commands.showInvoice(deleted));
    // A line being typed into the deleted invoice goes with it.
    m_data->detailqry.append();
    m_data->detailqry.setValue("货物应税名称", "正在输入");
    commands.deleteInvoice();
    QCOMPARE(count(QStringLiteral("select count(*) from title where cid=%1").arg(deleted)), 0);
    QCOMPARE(count(QStringLiteral("select count(*) from detail where cid=%1").arg(deleted)), 0);
    // The pending line must leave no row behind, whether with a null cid or under its typed name.
    QCOMPARE(count("select count(*) from detail where cid is null or 货物应税名称='正在输入'"), 0);
    QCOMPARE(count("select count(*) from title"), invoiceCount - 1);
    QCOMPARE(m_data->titleqry.value("cid").toInt(), shown);
    // Invoice k has k lines, so the shown cid is also the line count; both are 0 once the table is
    // empty.
    QCOMPARE(m_data->detailqry.rowCount(), shown);
    // With no invoice left, a second delete throws Error.
    if (!shown)
        QVERIFY_THROWS_EXCEPTION(Error, commands.deleteInvoice());
}

void InvoiceCommandsTest::deleteIsOneTransaction()
{
    invoices(2);
    // Every title delete aborts inside SQLite, so deleteInvoice throws.
    m_data->cnn.exec("create trigger keep before delete on title begin select raise(abort, '不能删除'); end");
    open();
    QVERIFY_THROWS_EXCEPTION(Error, InvoiceCommands(*m_data).deleteInvoice());
    // Invoice 2 keeps both its lines, so a refused header delete leaves its lines in place too.
    QCOMPARE(count("select count(*) from detail where cid=2"), 2);
    QCOMPARE(count("select count(*) from title"), 2);
}

void InvoiceCommandsTest::storedTotalsFollowTheLines()
{
    invoices(1);
    open();
    Dataset &lines = m_data->detailqry;
    // No append here: this edits invoice 1's single existing line, 货1.
    lines.setValue("金额", "100");
    lines.setValue("税额", "17");
    lines.post();
    // The line alone was written; its invoice's stored totals follow it.
    QCOMPARE(scalar("select 小写金额 from title where cid=1").toString(), "117.00");
    QCOMPARE(scalar("select 大写金额 from title where cid=1").toString(), "壹佰壹拾柒圆整");
    // Removing the only line brings both totals back to zero.
    lines.remove();
    QCOMPARE(scalar("select 小写金额 from title where cid=1").toString(), "0.00");
    QCOMPARE(scalar("select 大写金额 from title where cid=1").toString(), "零圆整");
    // A header save writes the total of the lines shown with it, a pending line included.
    lines.append();
    lines.setValue("金额", "50");
    lines.setValue("税额", "8.5");
    m_data->titleqry.setValue("备注1", "x");
    // Only the header is posted, yet the pending line's 50 + 8.5 = 58.5 is counted.
    m_data->titleqry.post();
    QCOMPARE(scalar("select 小写金额 from title where cid=1").toString(), "58.50");
}

int runInvoiceCommandsTest(int argc, char **argv)
{
    InvoiceCommandsTest test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace vexa::tests

#include "tst_invoicecommands.moc"
