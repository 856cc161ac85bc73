// The header search on a small table: for every text it lists exactly the
// headers that the plain "like" over the seven columns lists, newest first,
// whether or not the full-text index narrows it, and it never loses an edit.
#include "error.h"
#include "invoicesearch.h"
#include "shareddatasets.h"
#include "tempprogramfolder.h"

#include <QSqlQuery>
#include <QTest>

namespace vexa::tests {

// Each test runs on six headers inserted by init into a fresh database, with cids 1 to 6 in row
// order.
class InvoiceSearchTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void findsWhatLikeFinds_data();
    void findsWhatLikeFinds();
    void emptyTextListsEveryHeader();
    void indexFollowsEditsAndDeletes();
    void pendingEditsAreStoredFirst();
    void refusedSearchRecoversAtTheNextText();

private:
    // found runs the search and lists the cids the header dataset then holds; likeFinds computes
    // the expected list directly in SQL.
    QStringList found(const QString &text);
    QStringList likeFinds(const QString &text);

    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<SharedDatasets> m_data;
};

void InvoiceSearchTest::init()
{
    m_folder = std::make_unique<TempProgramFolder>();
    m_data = std::make_unique<SharedDatasets>();
    m_data->openDatabase();
    // Headers with texts in different searched columns, one with none, and
    // texts that hold the wildcards, a quote and a backslash themselves.
    const char *rows[][4] = {
        {"00012345", "北京钢铁有限公司", "工商银行", "张三"},
        {"00012346", "上海化工有限公司", nullptr, "李四"},
        {"00099999", "ACME Trading", "Bank of China", nullptr},
        {nullptr, nullptr, nullptr, nullptr},
        {"00050%00", "百分_之百 O'Brien", "C:\\path", nullptr},
        {"12345678", "北京钢材经销部", "建设银行北京分行", "王五"},
    };
    for (const auto &row : rows) {
        // Values bind in order to the four columns. A null pointer binds SQL NULL, so header 4 has
        // no searched text at all.
        QSqlQuery q = m_data->cnn.prepare("insert into title (发票号码, 购货单位名称, 购货单位银行, 收款人) values (?,?,?,?)");
        for (const char *value : row)
            q.addBindValue(value ? QVariant(QString::fromUtf8(value)) : QVariant());
        m_data->cnn.exec(q);
    }
    // 备注 is the seventh searched column, and cid 3 gets 北京 only there.
    m_data->cnn.exec("update title set 备注='remark 北京' where cid=3");
    m_data->titleqry.open();
    m_data->detailqry.open();
}

void InvoiceSearchTest::cleanup()
{
    m_data.reset();
    m_folder.reset();
}

QStringList InvoiceSearchTest::found(const QString &text)
{
    searchInvoices(*m_data, text);
    Dataset &headers = m_data->titleqry;
    // Fetches every row before counting, so the list covers the whole result.
    headers.fetchAll();
    QStringList cids;
    for (int row = 0; row < headers.rowCount(); ++row)
        cids.append(headers.value(row, headers.fieldIndex("cid")).toString());
    return cids;
}

QStringList InvoiceSearchTest::likeFinds(const QString &text)
{
    QVariantMap params;
    // Each parameter wraps the text in % with no escaping, so % and _ in the text act as
    // wildcards, and the search must match that.
    for (const char *name : {"idno", "comp", "hc", "bl", "lp", "dp", "mp"})
        params.insert(name, "%" + text + "%");
    QSqlQuery q = m_data->cnn.exec(
        "select cid from title\n"
        "where 发票号码 like :idno or 购货单位名称 like :comp or 购货单位银行 like :hc or 购货单位地址 like :bl or 购货纳税人识别号 like :lp\n"
        " or 收款人 like :dp or 备注 like :mp\n"
        "ORDER BY cid desc", params);
    QStringList cids;
    while (q.next())
        cids.append(q.value(0).toString());
    return cids;
}

void InvoiceSearchTest::findsWhatLikeFinds_data()
{
    QTest::addColumn<QString>("text");
    for (const char *text : {"1", "北", "北京", "北京钢", "钢铁有限", "有限公司", "12345", "0001234", "acme", "BANK OF",
                             "remark", "无此单位", "%", "_", "%%", "__", "0%0", "北_钢", "北京%公司", "京钢铁%限",
                             "'", "O'Brien", "\\", "C:\\path", "a\tb", "\n", "C", "ac", "\"", "45", "行", "Ü"})
        QTest::newRow(text) << QString::fromUtf8(text);
    // 10000 copies of a three-byte UTF-8 character make 30000 bytes, under the 40000 limit, so
    // like still answers; 30000 copies make 90000 bytes and must find nothing.
    QTest::newRow("long text") << QString(10000, QChar(0x5317));
    QTest::newRow("longer than the store's patterns") << QString(30000, QChar(0x5317));
}

void InvoiceSearchTest::findsWhatLikeFinds()
{
    QFETCH(QString, text);
    QStringList expected;
    // The store refuses patterns this long; no header could match one.
    if (text.toUtf8().size() < 40000)
        expected = likeFinds(text);
    QCOMPARE(found(text), expected);
}

void InvoiceSearchTest::emptyTextListsEveryHeader()
{
    // A narrowing search comes first, so the empty text must widen the list again.
    found("北京");
    // The header whose searched columns are all empty is listed too.
    QCOMPARE(found(""), (QStringList{"6", "5", "4", "3", "2", "1"}));
    // The first row, the newest header, is current.
    QCOMPARE(m_data->titleqry.currentRow(), 0);
}

void InvoiceSearchTest::indexFollowsEditsAndDeletes()
{
    Dataset &headers = m_data->titleqry;
    QVERIFY(headers.locate("cid", 2));
    // After the rename is posted, the old name must no longer be found and the new one must be.
    headers.setValue("购货单位名称", "深圳电子厂");
    headers.post();
    QCOMPARE(found("上海化工"), QStringList());
    QCOMPARE(found("深圳电子"), QStringList{"2"});
    headers.remove();
    QCOMPARE(found("深圳电子"), QStringList());
    // The new header gets cid 7 and is found by its remark.
    headers.append();
    headers.setValue("备注", "新开发票");
    headers.post();
    QCOMPARE(found("新开发"), QStringList{"7"});
}

void InvoiceSearchTest::pendingEditsAreStoredFirst()
{
    Dataset &headers = m_data->titleqry;
    Dataset &lines = m_data->detailqry;
    headers.append();
    headers.setValue("购货单位名称", "未保存的单位");
    lines.append();
    lines.setValue("货物应税名称", "钢管");
    // The unsaved header is stored as cid 7 before searching, with its pending line under it.
    QCOMPARE(found("未保存"), QStringList{"7"});
    QSqlQuery q = m_data->cnn.exec("select count(*) from detail where cid=7 and 货物应税名称='钢管'");
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 1);
    // The line dataset still shows that one line after the search.
    QCOMPARE(lines.rowCount(), 1);
}

void InvoiceSearchTest::refusedSearchRecoversAtTheNextText()
{
    // With title_search gone, searching 北京钢 throws Error.
    m_data->cnn.exec("drop table title_search");
    QVERIFY_THROWS_EXCEPTION(Error, searchInvoices(*m_data, "北京钢"));
    // The failed search leaves the headers closed. 北_ still works afterwards: 北 followed by any
    // one character occurs in cids 1 and 6 and in cid 3's remark, listed newest first.
    QVERIFY(!m_data->titleqry.isOpen());
    // A text the index cannot narrow does not need it.
    QCOMPARE(found("北_"), (QStringList{"6", "3", "1"}));
}

int runInvoiceSearchTest(int argc, char **argv)
{
    InvoiceSearchTest test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace vexa::tests

#include "tst_invoicesearch.moc"
