// Dataset semantics: states, posting and cancelling, the master link, field
// reactions, refresh, sort and lazy fetching, on a real temporary database.
#include "money.h"
#include "error.h"
#include "shareddatasets.h"
#include "tempprogramfolder.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTest>

#include <algorithm>
#include <array>
#include <memory>

using namespace vexa;

class DatasetTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void editOnEmptyDatasetInserts();
    void postCancelAndRemove();
    void newLinesTakeTheHeadersCid();
    void linesFollowTheCurrentHeader();
    void reactionsRunOnEveryAssignment();
    void refreshShowsOtherWritesAndDropsEdit();
    void saveKeepsTheCursorAndRereads();
    void sortKeepsTheCurrentRow();
    void rowsAreReadByPage();
    void twoCopiesPostAlternately();
    void lineUnderAnUnstoredHeaderGetsItsKey_data();
    void lineUnderAnUnstoredHeaderGetsItsKey();
    void refusedLineKeepsTheHeader();
    void sortInTheStoreIsStable();
    void largeSortsAreStable_data();
    void largeSortsAreStable();
    void sortGoesOnWhileAnotherCopyWrites();
    void badValuesAreRefusedWithoutChange_data();
    void badValuesAreRefusedWithoutChange();
    void updateOfADeletedRowKeepsTheEdit();

private:
    // As many headers as make a sort use an index: buyers differing in letter
    // case only, and some nulls.
    void addLargeTitle()
    {
        const QStringList buyers{"b", "A", "B", "a", "c", "", "C"};
        TransactionScope fill(m_data->cnn);
        QSqlQuery insert = m_data->cnn.prepare("insert into title (购货单位名称) values (:buyer)");
        for (int i = 0; i < 20000; ++i) {
            insert.bindValue(":buyer", i % 11 == 0 ? QVariant() : QVariant(buyers[i % buyers.size()]));
            m_data->cnn.exec(insert);
        }
        fill.commit();
    }
    int orderIndexes() { return count("select count(*) from sqlite_master where type='index' and name like 'title_order_%'"); }

    int count(const QString &sql)
    {
        QSqlQuery q = m_data->cnn.exec(sql);
        return q.next() ? q.value(0).toInt() : -1;
    }

    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<SharedDatasets> m_data;
};

void DatasetTest::init()
{
    m_folder = std::make_unique<TempProgramFolder>();
    m_data = std::make_unique<SharedDatasets>();
    m_data->openDatabase();
}

void DatasetTest::cleanup()
{
    m_data.reset();
    m_folder.reset();
}

void DatasetTest::editOnEmptyDatasetInserts()
{
    Dataset &title = m_data->titleqry;
    title.open();
    QCOMPARE(title.state(), Dataset::State::Browse);
    QVERIFY(title.isEmpty());
    title.edit();
    QCOMPARE(title.state(), Dataset::State::Insert);
    title.setValue("购货单位名称", "北京某某公司");
    QCOMPARE(count("select count(*) from title"), 0);
    title.post();
    QCOMPARE(title.state(), Dataset::State::Browse);
    QCOMPARE(count("select count(*) from title"), 1);
    QVERIFY(title.value("cid").toLongLong() > 0);

    // Typing into a browse row enters edit without a separate call.
    title.setValue("备注", "x");
    QCOMPARE(title.state(), Dataset::State::Edit);
}

void DatasetTest::postCancelAndRemove()
{
    Dataset &buyers = m_data->ghqry;
    buyers.open();
    for (const char *name : {"A公司", "B公司"}) {
        buyers.append();
        buyers.setValue("单位名称", QString::fromUtf8(name));
        buyers.post();
    }
    buyers.refresh();
    QCOMPARE(buyers.rowCount(), 2);

    buyers.setValue("电话", "010-1234");
    buyers.cancel();
    QCOMPARE(buyers.state(), Dataset::State::Browse);
    QVERIFY(buyers.value("电话").isNull());

    buyers.append();
    QCOMPARE(buyers.rowCount(), 3);
    buyers.cancel();
    QCOMPARE(buyers.rowCount(), 2);

    buyers.first();
    buyers.remove();
    QCOMPARE(buyers.rowCount(), 1);
    QCOMPARE(buyers.value("单位名称").toString(), "B公司");
    QCOMPARE(count("select count(*) from 购货单位"), 1);

    // Moving to another row posts the pending edit, as the store's cursor does.
    buyers.append();
    buyers.setValue("单位名称", "丙公司");
    buyers.first();
    QCOMPARE(buyers.state(), Dataset::State::Browse);
    QCOMPARE(count("select count(*) from 购货单位"), 2);
}

void DatasetTest::newLinesTakeTheHeadersCid()
{
    Dataset &title = m_data->titleqry;
    Dataset &lines = m_data->detailqry;
    title.open();
    lines.open();
    // A header typed into an empty table gets its cid when posted; lines follow it.
    title.setValue("发票号码", "1");
    title.post();
    const QVariant cid = title.value("cid");
    QVERIFY(!cid.isNull());

    QStringList seenAtCreation;
    lines.onNewRecord([&] { seenAtCreation.append(lines.value("cid").toString()); });
    lines.append();
    QCOMPARE(lines.value("cid"), cid);
    QCOMPARE(seenAtCreation, QStringList{cid.toString()});
    lines.setValue("货物应税名称", "钢材");
    lines.post();
    QCOMPARE(count(QString("select count(*) from detail where cid=%1").arg(cid.toLongLong())), 1);
}

void DatasetTest::linesFollowTheCurrentHeader()
{
    m_data->cnn.exec("insert into title (发票号码) values ('A')");
    m_data->cnn.exec("insert into title (发票号码) values ('B')");
    m_data->cnn.exec("insert into detail (cid, 货物应税名称) values (1, 'a1')");
    m_data->cnn.exec("insert into detail (cid, 货物应税名称) values (2, 'b1')");
    m_data->cnn.exec("insert into detail (cid, 货物应税名称) values (2, 'b2')");
    Dataset &title = m_data->titleqry;
    Dataset &lines = m_data->detailqry;
    title.open();
    lines.open();
    // Newest header first.
    QCOMPARE(title.value("发票号码").toString(), "B");
    QCOMPARE(lines.rowCount(), 2);

    // A line being typed is posted, not lost, when the header changes.
    lines.append();
    lines.setValue("货物应税名称", "b3");
    title.next();
    QCOMPARE(title.value("发票号码").toString(), "A");
    QCOMPARE(lines.rowCount(), 1);
    QCOMPARE(lines.value("货物应税名称").toString(), "a1");
    QCOMPARE(count("select count(*) from detail where cid=2"), 3);

    // A header without lines has an empty line list.
    m_data->cnn.exec("insert into title (发票号码) values ('C')");
    title.refresh();
    QCOMPARE(title.value("发票号码").toString(), "C");
    QVERIFY(lines.isEmpty());
}

void DatasetTest::reactionsRunOnEveryAssignment()
{
    // A dataset of its own: the shared line dataset carries the invoice's line reactions.
    Dataset lines(m_data->cnn, "lines", "select * from detail");
    lines.open();
    QStringList calls;
    // A chain: the amount's reaction sets the tax, whose reaction also runs.
    lines.onFieldChange("金额", [&] {
        calls.append("金额");
        lines.setValue("税额", lines.value("金额"));
    });
    lines.onFieldChange("税额", [&] { calls.append("税额"); });
    lines.append();
    lines.setValue("金额", "10");
    QCOMPARE(calls, (QStringList{"金额", "税额"}));
    lines.setValue("金额", "10");
    QCOMPARE(calls.size(), 4);
    QCOMPARE(lines.value("税额").value<Money>(), Money::fromUnits(100000));

    // A reaction that never settles is stopped with a message, not a crash.
    lines.onFieldChange("数量", [&] { lines.setValue("数量", lines.value("数量")); });
    bool stopped = false;
    try {
        lines.setValue("数量", 1);
    } catch (const Error &) {
        stopped = true;
    }
    QVERIFY(stopped);
}

void DatasetTest::refreshShowsOtherWritesAndDropsEdit()
{
    Dataset &goods = m_data->spqry;
    goods.open();
    goods.append();
    goods.setValue("名称", "螺丝");
    goods.post();

    m_data->cnn.exec("insert into sp (名称) values ('螺母')");
    QCOMPARE(goods.rowCount(), 1);
    goods.setValue("名称", "改了没存");
    goods.refresh();
    QCOMPARE(goods.rowCount(), 2);
    QCOMPARE(goods.state(), Dataset::State::Browse);
    QCOMPARE(goods.value("名称").toString(), "螺丝");
}

void DatasetTest::saveKeepsTheCursorAndRereads()
{
    m_data->cnn.exec("insert into 销货单位 (单位名称) values ('A')");
    m_data->cnn.exec("insert into 销货单位 (单位名称) values ('B')");
    Dataset &sellers = m_data->xhqry;
    sellers.open();
    sellers.next();
    sellers.setValue("帐号", "6222");
    sellers.save();
    QCOMPARE(sellers.currentRow(), 1);
    QCOMPARE(sellers.state(), Dataset::State::Browse);
    QCOMPARE(sellers.value("帐号").toString(), "6222");
    QCOMPARE(count("select count(*) from 销货单位 where 帐号='6222' and 单位名称='B'"), 1);
}

void DatasetTest::sortKeepsTheCurrentRow()
{
    for (const char *code : {"C", "A", "B"})
        m_data->cnn.exec(QString("insert into sp (商品编号) values ('%1')").arg(code));
    Dataset &goods = m_data->spqry;
    goods.open();
    goods.next(); // "A"
    goods.sort("商品编号", Qt::DescendingOrder);
    QCOMPARE(goods.value("商品编号").toString(), "A");
    QCOMPARE(goods.currentRow(), 2);
    QCOMPARE(goods.value(0, goods.fieldIndex("商品编号")).toString(), "C");
    goods.sort("商品编号", Qt::AscendingOrder);
    QCOMPARE(goods.currentRow(), 0);
    QCOMPARE(goods.sortColumn(), goods.fieldIndex("商品编号"));
}

void DatasetTest::rowsAreReadByPage()
{
    const int total = Dataset::kPageSize * 3 + 7;
    m_data->cnn.exec(QString("with recursive n(i) as (select 1 union all select i+1 from n where i<%1) "
                             "insert into title (发票号码) select printf('%08d', i) from n").arg(total));
    // A whole table is counted at open; its rows are read only where they are looked at.
    Dataset &title = m_data->titleqry;
    title.open();
    QCOMPARE(title.rowCount(), total);
    QVERIFY(!title.canFetchMore());
    QCOMPARE(title.value("发票号码").toString(), QString("%1").arg(total, 8, 10, QChar('0')));
    QCOMPARE(title.value(total - 1, title.fieldIndex("发票号码")).toString(), "00000001");
    QCOMPARE(title.value(Dataset::kPageSize, title.fieldIndex("发票号码")).toString(),
             QString("%1").arg(total - Dataset::kPageSize, 8, 10, QChar('0')));
    QVERIFY(title.locate("发票号码", "00000002"));
    QCOMPARE(title.currentRow(), total - 2);

    // A filtered query learns its size page by page.
    title.close();
    title.setSql("select * from title where 发票号码 like '0000%' order by cid desc");
    title.open();
    QCOMPARE(title.rowCount(), Dataset::kPageSize);
    QVERIFY(title.canFetchMore());
    QSignalSpy inserted(&title, &Dataset::rowsInserted);
    title.setCurrentRow(Dataset::kPageSize + 3);
    QCOMPARE(inserted.size(), 1);
    title.fetchAll();
    QCOMPARE(title.rowCount(), total);

    // A new header does not need the rest of the rows: they go before it.
    title.refresh();
    title.append();
    QCOMPARE(title.rowCount(), Dataset::kPageSize + 1);
    title.setValue("发票号码", "new");
    title.fetchMore();
    QCOMPARE(title.rowCount(), 2 * Dataset::kPageSize + 1);
    QCOMPARE(title.currentRow(), 2 * Dataset::kPageSize);
    QCOMPARE(title.value("发票号码").toString(), "new");
    title.post();
    QVERIFY(title.canFetchMore());
    // Posted means in the file: another copy of the program sees it at once.
    SharedDatasets other;
    other.openDatabase();
    QSqlQuery seen = other.cnn.exec("select count(*) from title where 发票号码='new'");
    QVERIFY(seen.next());
    QCOMPARE(seen.value(0).toInt(), 1);
}

void DatasetTest::twoCopiesPostAlternately()
{
    // Each copy keeps a grid open over more headers than one page holds, in the
    // middle of the list, and both add headers in turn: no post may be refused
    // and none may be lost, since an open dataset holds no read between calls.
    const int existing = Dataset::kPageSize * 4;
    m_data->cnn.exec(QString("with recursive n(i) as (select 1 union all select i+1 from n where i<%1) "
                             "insert into title (发票号码) select 'old' from n").arg(existing));
    SharedDatasets other;
    other.openDatabase();
    const int each = 300;
    std::array<Dataset *, 2> copies{&m_data->titleqry, &other.titleqry};
    for (Dataset *copy : copies) {
        copy->setSql("select * from title where 发票号码 like 'o%' order by cid desc");
        copy->open();
        copy->setCurrentRow(Dataset::kPageSize + 1);
    }
    for (int i = 0; i < each; ++i) {
        for (int c = 0; c < 2; ++c) {
            Dataset &copy = *copies[c];
            copy.append();
            copy.setValue("发票号码", QString("%1-%2").arg(c).arg(i));
            copy.post();
            // Each copy also edits a row it read before the other wrote.
            copy.setCurrentRow(Dataset::kPageSize + 1 + i % 5);
            copy.setValue("备注", QString::number(i));
            copy.post();
        }
    }
    QCOMPARE(count("select count(*) from title where 发票号码 like '0-%'"), each);
    QCOMPARE(count("select count(*) from title where 发票号码 like '1-%'"), each);
    // The write-ahead log is checkpointed while the datasets stay open.
    QVERIFY(QFileInfo(SharedDatasets::databaseFile() + "-wal").size() < 8 * 1024 * 1024);
}

void DatasetTest::lineUnderAnUnstoredHeaderGetsItsKey_data()
{
    QTest::addColumn<bool>("headerFirst");
    QTest::newRow("line posted first") << false;
    QTest::newRow("header posted first") << true;
}

void DatasetTest::lineUnderAnUnstoredHeaderGetsItsKey()
{
    QFETCH(bool, headerFirst);
    Dataset &title = m_data->titleqry;
    Dataset &lines = m_data->detailqry;
    title.open();
    lines.open();
    title.setValue("发票号码", "1"); // a new header, no cid yet
    QVERIFY(title.value("cid").isNull());
    lines.append();
    lines.setValue("货物应税名称", "钢材");
    if (headerFirst)
        title.post();
    lines.post();
    title.post();
    QCOMPARE(count("select count(*) from detail where cid is null"), 0);
    QCOMPARE(count("select count(*) from detail d join title t on t.cid=d.cid where t.发票号码='1'"), 1);
    QCOMPARE(lines.value("cid"), title.value("cid"));

    // A line with no header to belong to is refused, not stored without one.
    title.close();
    lines.setParam("cid", QVariant());
    lines.open();
    lines.append();
    lines.setValue("货物应税名称", "x");
    QVERIFY_THROWS_EXCEPTION(Error, lines.post());
    QCOMPARE(count("select count(*) from detail"), 1);
}

void DatasetTest::refusedLineKeepsTheHeader()
{
    m_data->cnn.exec("insert into title (发票号码) values ('A')");
    m_data->cnn.exec("insert into title (发票号码) values ('B')");
    Dataset &title = m_data->titleqry;
    Dataset &lines = m_data->detailqry;
    title.open();
    lines.open();
    bool refuse = true;
    lines.onBeforePost([&] {
        if (refuse)
            throw Error("refused");
    });
    lines.append();
    lines.setValue("货物应税名称", "b1");
    QVERIFY_THROWS_EXCEPTION(Error, title.next());
    // Header and lines stay together on "B", the line still being typed.
    QCOMPARE(title.value("发票号码").toString(), "B");
    QCOMPARE(lines.state(), Dataset::State::Insert);
    QCOMPARE(lines.value("cid"), title.value("cid"));
    refuse = false;
    title.next();
    QCOMPARE(title.value("发票号码").toString(), "A");
    QVERIFY(lines.isEmpty());
    QCOMPARE(count("select count(*) from detail where cid=2 and 货物应税名称='b1'"), 1);
}

void DatasetTest::sortInTheStoreIsStable()
{
    // Ties keep the query's own order (newest first); the store sorts, not memory.
    const QStringList buyers{"b", "A", "b", "c", "a", "B"};
    for (const QString &buyer : buyers)
        m_data->cnn.exec(QString("insert into title (购货单位名称) values ('%1')").arg(buyer));
    Dataset &title = m_data->titleqry;
    title.open();
    title.setCurrentRow(2); // cid 4, "c"
    title.sort("购货单位名称", Qt::AscendingOrder);
    QStringList cids;
    for (int row = 0; row < title.rowCount(); ++row)
        cids.append(title.value(row, title.fieldIndex("cid")).toString());
    // Letter case is ignored: "A" and "a", "b" and "B" are ties.
    QCOMPARE(cids, (QStringList{"5", "2", "6", "3", "1", "4"}));
    QCOMPARE(title.value("cid").toInt(), 4);
    title.sort("购货单位名称", Qt::DescendingOrder);
    cids.clear();
    for (int row = 0; row < title.rowCount(); ++row)
        cids.append(title.value(row, title.fieldIndex("cid")).toString());
    QCOMPARE(cids, (QStringList{"4", "6", "3", "1", "5", "2"}));
}

void DatasetTest::largeSortsAreStable_data()
{
    // A whole large table is ordered through an index on the column; a filtered
    // view sorts what its filter keeps. Both give a stable, case-blind sort.
    QTest::addColumn<QString>("sql");
    QTest::addColumn<bool>("indexed");
    QTest::newRow("whole table") << "select * from title order by cid desc" << true;
    QTest::newRow("filtered") << "select * from title where cid % 3 <> 0 order by cid desc" << false;
}

void DatasetTest::largeSortsAreStable()
{
    QFETCH(QString, sql);
    QFETCH(bool, indexed);
    addLargeTitle();
    Dataset &title = m_data->titleqry;
    title.setSql(sql);
    title.open();
    title.fetchAll();
    title.setCurrentRow(7);
    const QVariant current = title.value("cid");
    // The expected order: the rows as listed (newest first), stably sorted
    // with null first and letter case ignored.
    struct Row
    {
        qint64 cid;
        QVariant buyer;
    };
    QVector<Row> expected;
    for (int row = 0; row < title.rowCount(); ++row)
        expected.append({title.value(row, title.fieldIndex("cid")).toLongLong(),
                         title.value(row, title.fieldIndex("购货单位名称"))});
    const auto before = [](const Row &a, const Row &b) {
        if (a.buyer.isNull() || b.buyer.isNull())
            return a.buyer.isNull() && !b.buyer.isNull();
        return a.buyer.toString().compare(b.buyer.toString(), Qt::CaseInsensitive) < 0;
    };
    for (const Qt::SortOrder order : {Qt::DescendingOrder, Qt::AscendingOrder}) {
        QVector<Row> sorted = expected;
        std::stable_sort(sorted.begin(), sorted.end(), [&](const Row &a, const Row &b) {
            return order == Qt::AscendingOrder ? before(a, b) : before(b, a);
        });
        title.sort("购货单位名称", order);
        QCOMPARE(title.rowCount(), int(sorted.size()));
        for (int row = 0; row < sorted.size(); ++row)
            QCOMPARE(title.value(row, title.fieldIndex("cid")).toLongLong(), sorted[row].cid);
        QCOMPARE(title.value("cid"), current);
    }
    QCOMPARE(orderIndexes(), indexed ? 1 : 0);
}

void DatasetTest::sortGoesOnWhileAnotherCopyWrites()
{
    // The index cannot be made while another copy holds the write lock: the
    // sort is done without it, and the next sort makes it.
    addLargeTitle();
    SharedDatasets other;
    other.openDatabase();
    SharedDatasets mine;
    mine.cnn.setBusyTimeout(50);
    mine.openDatabase();
    Dataset &title = mine.titleqry;
    title.open();
    {
        TransactionScope otherCopysWrite(other.cnn);
        title.sort("购货单位名称", Qt::AscendingOrder);
        QVERIFY(title.value(0, title.fieldIndex("购货单位名称")).isNull());
        QCOMPARE(title.value(title.rowCount() - 1, title.fieldIndex("购货单位名称")).toString().toLower(), "c");
        QCOMPARE(orderIndexes(), 0);
    }
    title.sort("购货单位名称", Qt::DescendingOrder);
    QCOMPARE(title.value(0, title.fieldIndex("购货单位名称")).toString().toLower(), "c");
    QCOMPARE(orderIndexes(), 1);
}

void DatasetTest::badValuesAreRefusedWithoutChange_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("number") << "数量" << QVariant("12a");
    QTest::newRow("currency") << "金额" << QVariant("1,000");
    QTest::newRow("text too long") << "单位" << QVariant(QString(21, QChar(0x4E2A)));
    QTest::newRow("not a number") << "数量" << QVariant("nan");
    QTest::newRow("infinite") << "单价" << QVariant("inf");
    QTest::newRow("infinite, negative") << "税率" << QVariant("-inf");
    QTest::newRow("infinite double") << "数量" << QVariant(qInf());
}

void DatasetTest::badValuesAreRefusedWithoutChange()
{
    QFETCH(QString, field);
    QFETCH(QVariant, value);
    Dataset &lines = m_data->detailqry;
    lines.open();
    lines.append();
    lines.setValue(field, "5");
    bool refused = false;
    try {
        lines.setValue(field, value);
    } catch (const Error &e) {
        refused = e.message().contains(field);
    }
    QVERIFY(refused);
    QCOMPARE(lines.value(field).toString(), "5");
}

void DatasetTest::updateOfADeletedRowKeepsTheEdit()
{
    m_data->cnn.exec("insert into usertable (用户) values ('B')");
    Dataset &users = m_data->userqry;
    users.open();
    users.last();
    users.setValue("提示", "True");
    m_data->cnn.exec("delete from usertable where 用户='B'");
    bool refused = false;
    try {
        users.post();
    } catch (const Error &) {
        refused = true;
    }
    QVERIFY(refused);
    QCOMPARE(users.state(), Dataset::State::Edit);
    QCOMPARE(users.value("提示").toBool(), true);
}

int runDatasetTests(int argc, char **argv)
{
    DatasetTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "datasettest.moc"
