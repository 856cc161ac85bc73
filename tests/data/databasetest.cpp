// The database file: what a new one holds, how values are stored, and how
// files that are not ours, locked or out of reach are refused untouched.
#include "money.h"
#include "database.h"
#include "error.h"
#include "invoiceschema.h"
#include "shareddatasets.h"
#include "tempprogramfolder.h"
#include "errorof.h"

#include <QCryptographicHash>
#include <QDate>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include <unistd.h>

using namespace vexa;

namespace {

// Returns the SHA-256 of the whole file, or an empty array when the file cannot be opened, so a
// file that is missing both before and after a test compares equal.
QByteArray fileHash(const QString &name)
{
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Keeps the order that Database::columns gives, which matters because the tests compare whole
// lists, so an extra, missing or reordered column fails.
QStringList columnNames(const Database &db, const QString &table)
{
    QStringList names;
    for (const ColumnDef &c : db.columns(table))
        names.append(c.name);
    return names;
}


} // namespace

// Each private slot is one test case run by QTest::qExec; a slot whose name ends in _data fills
// the rows that the slot of the same name without the suffix is run once for.
class DatabaseTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newDatabaseHasEveryTable_data();
    void newDatabaseHasEveryTable();
    void newDatabaseHasSeedRowsAndWal();
    void secondOpenChangesNothing();
    void valuesRoundTripAndCompare();
    void refusedFilesStayUntouched_data();
    void refusedFilesStayUntouched();
    void lockedFileIsReportedByName();
    void laterUseRepeatsTheOpenFailure();
    void unwritableFolderIsReported_data();
    void unwritableFolderIsReported();
    void transactionScopeCommitsOrRollsBack();
    void deferredCheckpointKeepsTheBatchInTheLog();
    void olderFileIsBroughtUpToDate();
    void damagedFileIsReportedAsDamaged();
    void missingColumnIsNamedAtOpen();
};

// One row per table: its name and every column in declared order. The two unit tables share one
// list.
void DatabaseTest::newDatabaseHasEveryTable_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("columns");
    QTest::newRow("title") << "title"
        << QStringList{"cid", "发票号码", "开票日期", "中文日期", "是否收款", "位数", "密码1", "密码2", "密码3", "密码4",
                       "密码5", "密码6", "密码7", "密码8", "检验码", "码1", "码2", "码3", "码4", "大小", "含税单价",
                       "购货单位名称", "购货纳税人识别号", "购货单位地址", "购电话2", "购货单位银行", "购帐号2", "购识别号2",
                       "销货单位名称", "销货纳税人识别号", "销货单位地址", "销电话2", "销货单位银行", "销帐号2", "销识别号2",
                       "收款人", "复核", "开票人", "备注1", "备注2", "备注3", "备注4", "备注", "oth1", "oth2", "oth3",
                       "大写金额", "小写金额", "是否打印格式"};
    QTest::newRow("detail") << "detail"
        << QStringList{"id", "cid", "货物应税名称", "规格型号", "单位", "数量", "其它4", "单价", "金额", "税率", "税额",
                       "其它1", "其它2", "其它3", "其它5", "其它6"};
    const QStringList unit{"单位名称", "纳税人识别号", "地址电话", "电话", "开户行及帐号", "帐号"};
    QTest::newRow("buyers") << "购货单位" << unit;
    QTest::newRow("sellers") << "销货单位" << unit;
    QTest::newRow("goods") << "sp" << QStringList{"编号", "商品编号", "名称", "规格型号", "产地", "单位", "单价", "含税单价"};
    QTest::newRow("users") << "usertable" << QStringList{"用户", "密码", "提示"};
    QTest::newRow("fpdz") << "fpdz" << QStringList{"fpdz"};
    QTest::newRow("qry1") << "qry1" << QStringList{"cid", "hcom", "tje"};
    QTest::newRow("qry3") << "qry3" << QStringList{"cid", "hcom", "tje"};
}

void DatabaseTest::newDatabaseHasEveryTable()
{
    QFETCH(QString, table);
    QFETCH(QStringList, columns);
    // A fresh folder per row is why the open must report Created rather than Existing. The fpset
    // tables are only checked to exist; their columns are not compared.
    TempProgramFolder folder;
    SharedDatasets data;
    QCOMPARE(data.openDatabase(), Database::Opened::Created);
    QCOMPARE(columnNames(data.cnn, table), columns);
    for (const QString &t : {"fpset1", "fpset2", "fpset3"})
        QVERIFY(data.cnn.hasTable(t));
}

void DatabaseTest::newDatabaseHasSeedRowsAndWal()
{
    TempProgramFolder folder;
    SharedDatasets data;
    data.openDatabase();
    QSqlQuery users = data.cnn.exec("select 用户, 密码, 提示 from usertable");
    QVERIFY(users.next());
    QCOMPARE(users.value(0).toString(), "A");
    QVERIFY(users.value(1).isNull());
    QVERIFY(!users.next());
    QSqlQuery fpdz = data.cnn.exec("select count(*) from fpdz");
    QVERIFY(fpdz.next());
    QCOMPARE(fpdz.value(0).toInt(), 1);
    QSqlQuery mode = data.cnn.exec("PRAGMA journal_mode");
    QVERIFY(mode.next());
    QCOMPARE(mode.value(0).toString(), "wal");
    QSqlQuery sync = data.cnn.exec("PRAGMA synchronous");
    QVERIFY(sync.next());
    QCOMPARE(sync.value(0).toInt(), 2);
    QVERIFY(!QFile::exists(folder.file("vexa.mdb.creating")));
}

void DatabaseTest::secondOpenChangesNothing()
{
    TempProgramFolder folder;
    {
        // The first datasets live in their own block so their connection is gone before the second
        // open, which must find the file, keep its one title row and not rebuild it.
        SharedDatasets first;
        first.openDatabase();
        first.cnn.exec("insert into title (发票号码) values ('00000001')");
    }
    SharedDatasets second;
    QCOMPARE(second.openDatabase(), Database::Opened::Existing);
    QSqlQuery q = second.cnn.exec("select count(*) from title");
    QVERIFY(q.next());
    QCOMPARE(q.value(0).toInt(), 1);
}

// Yes/no compares with false, dates with date parameters, like is case-blind
// for ASCII, currency comes back exactly, and auto-numbers rise.
void DatabaseTest::valuesRoundTripAndCompare()
{
    TempProgramFolder folder;
    SharedDatasets data;
    data.openDatabase();
    Dataset &title = data.titleqry;
    title.open();
    title.setValue("发票号码", "12345678");
    title.setValue("是否收款", "False");
    title.setValue("开票日期", QDate(2024, 3, 15));
    title.setValue("备注", "Paid by Bank");
    title.post();
    // cid is read right after post, so the auto-number is already assigned; the second post must
    // give a larger one.
    const qlonglong firstCid = title.value("cid").toLongLong();
    title.append();
    title.setValue("是否收款", "True");
    title.post();
    QVERIFY(title.value("cid").toLongLong() > firstCid);

    // Returns -1 when the query yields no row, so a failed query cannot pass as a count of zero.
    auto count = [&](const QString &sql, const QVariantMap &params = {}) {
        QSqlQuery q = data.cnn.exec(sql, params);
        return q.next() ? q.value(0).toInt() : -1;
    };
    // Only the first row is false at this point; the second was posted as "True".
    QCOMPARE(count("select count(*) from title where 是否收款=false"), 1);
    // Yes/no is never empty, whoever writes the row.
    title.append();
    title.post();
    data.cnn.exec("insert into title default values");
    // The dataset row posted with no values and the raw default-values insert both add a false
    // row: 1 + 2 = 3.
    QCOMPARE(count("select count(*) from title where 是否收款=false"), 3);
    QCOMPARE(count("select count(*) from title where 是否收款 is null or 是否打印格式 is null or 含税单价 is null"), 0);
    // Texts compare and sort without regard to ASCII case.
    data.cnn.exec("insert into 购货单位 (单位名称) values ('Acme Ltd')");
    // Matches although the stored text is "Acme Ltd" and the literal is all upper case.
    QCOMPARE(count("select count(*) from 购货单位 where 单位名称='ACME LTD'"), 1);
    // Both bounds equal the one stored date, so the range must include its ends to count 1, and a
    // strictly later bound counts 0.
    QCOMPARE(count("select count(*) from title where 开票日期>=:fd and 开票日期<=:td",
                   {{"fd", QDate(2024, 3, 15)}, {"td", QDate(2024, 3, 15)}}), 1);
    QCOMPARE(count("select count(*) from title where 开票日期>:fd", {{"fd", QDate(2024, 3, 15)}}), 0);
    // "%BANK%" finds "Paid by Bank", which shows that like ignores ASCII case when given a
    // parameter too.
    QCOMPARE(count("select count(*) from title where 备注 like :t", {{"t", "%BANK%"}}), 1);

    Dataset &lines = data.detailqry;
    lines.open();
    // The amounts cover the smallest positive unit, a very large value, a negative value with four
    // decimals and a large value with four decimals.
    const Money amounts[] = {Money::fromUnits(1), Money::fromUnits(9223372036854775807LL / 1000),
                                *Money::parse("-0.0001"), *Money::parse("123456789.1234")};
    for (const Money &amount : amounts) {
        lines.append();
        lines.setValue("金额", QVariant::fromValue(amount));
        lines.post();
        // Refreshing before reading makes each amount come back from the file rather than from the
        // edit buffer; last() picks the line just posted.
        lines.refresh();
        lines.last();
        QCOMPARE(lines.value("金额").value<Money>(), amount);
    }
    // Rows at both ends of the title dataset read as false, not as null.
    title.first();
    QCOMPARE(title.value("是否收款").toBool(), false);
    title.last();
    QCOMPARE(title.value("是否收款").toBool(), false);
}

// content is written as the file; "other" instead builds a real SQLite database without our
// tables. The damaged row is 41 bytes long with an embedded NUL, so its length is given
// explicitly.
void DatabaseTest::refusedFilesStayUntouched_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("expected");
    QTest::newRow("text file") << QByteArray("not a database at all\n") << "不是本程序的数据库";
    QTest::newRow("empty file") << QByteArray() << "不是本程序的数据库";
    QTest::newRow("damaged sqlite file") << QByteArray("SQLite format 3\0garbage after the header", 41) << "不是本程序的数据库";
    QTest::newRow("other sqlite database") << QByteArray("other") << "缺少表";
}

void DatabaseTest::refusedFilesStayUntouched()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, expected);
    TempProgramFolder folder;
    const QString file = folder.file("vexa.mdb");
    // The connection is opened and closed inside its own block so the QSqlDatabase handle is
    // destroyed before removeDatabase, which Qt requires for a clean removal.
    if (content == "other") {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "other");
            db.setDatabaseName(file);
            QVERIFY(db.open());
            QSqlQuery(db).exec("create table notes (x text)");
            db.close();
        }
        QSqlDatabase::removeDatabase("other");
    } else {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    // The hash taken before the open must match afterwards, and the connection must be left
    // closed, so a refused file is neither changed nor kept open.
    const QByteArray before = fileHash(file);
    SharedDatasets data;
    const QString message = errorOf([&] { data.openDatabase(); });
    QVERIFY2(message.contains(expected), qPrintable(message));
    QVERIFY2(message.contains(file), qPrintable(message));
    QCOMPARE(fileHash(file), before);
    QVERIFY(!data.cnn.isOpen());
}

void DatabaseTest::lockedFileIsReportedByName()
{
    TempProgramFolder folder;
    { SharedDatasets create; create.openDatabase(); }
    const QString file = folder.file("vexa.mdb");
    // A second, named connection takes an exclusive lock on the file and holds a write
    // transaction, so the program's own open cannot get in.
    QSqlDatabase holder = QSqlDatabase::addDatabase("QSQLITE", "holder");
    holder.setDatabaseName(file);
    QVERIFY(holder.open());
    QSqlQuery lock(holder);
    QVERIFY(lock.exec("PRAGMA locking_mode=EXCLUSIVE"));
    QVERIFY(lock.exec("begin exclusive"));

    SharedDatasets data;
    // A 50 ms busy timeout makes the refused open fail quickly instead of waiting on the lock.
    data.cnn.setBusyTimeout(50);
    const QString message = errorOf([&] { data.openDatabase(); });
    QVERIFY2(message.contains(file) && message.contains("其他程序"), qPrintable(message));

    // Every handle is released in order (query, close, handle, then removeDatabase), and the same
    // SharedDatasets then opens as Existing, so a failed open can be retried.
    lock.exec("rollback");
    lock = QSqlQuery();
    holder.close();
    holder = QSqlDatabase();
    QSqlDatabase::removeDatabase("holder");
    QCOMPARE(data.openDatabase(), Database::Opened::Existing);
}

void DatabaseTest::laterUseRepeatsTheOpenFailure()
{
    // The home is set directly to a path that cannot be created, instead of using
    // TempProgramFolder, and is unset at the end.
    qputenv("VEXA_HOME", "/nonexistent/vexa-home");
    SharedDatasets data;
    const QString openFailure = errorOf([&] { data.openDatabase(); });
    QVERIFY2(openFailure.contains("/nonexistent/vexa-home"), qPrintable(openFailure));
    // Opening a dataset afterwards throws the very same message, and the folder is never created
    // as a side effect.
    QCOMPARE(errorOf([&] { data.titleqry.open(); }), openFailure);
    QVERIFY(!QFile::exists("/nonexistent/vexa-home"));
    qunsetenv("VEXA_HOME");
}

// Makes a folder unwritable for the test's life: by permissions for an
// ordinary user, by the immutable attribute for the superuser, whom
// permissions do not bind.
class UnwritableFolder
{
public:
    explicit UnwritableFolder(const QString &path) : m_path(path)
    {
        // Running as root, the immutable attribute is set, and done() is true only if chattr exits
        // with 0. Otherwise the owner keeps only read and search permission.
        if (geteuid() == 0)
            m_done = QProcess::execute("chattr", {"+i", path}) == 0;
        else
            m_done = QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner);
    }
    ~UnwritableFolder()
    {
        // Restores write access the same way it was removed: chattr -i for root, owner rwx
        // otherwise.
        if (geteuid() == 0)
            QProcess::execute("chattr", {"-i", m_path});
        else
            QFile::setPermissions(m_path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // False when the folder could not be made unwritable; the test then skips rather than failing.
    bool done() const { return m_done; }

private:
    QString m_path;
    bool m_done = false;
};

// Runs once with no file yet and once with a file created by an earlier open.
void DatabaseTest::unwritableFolderIsReported_data()
{
    QTest::addColumn<bool>("existing");
    QTest::newRow("new database") << false;
    QTest::newRow("existing database") << true;
}

void DatabaseTest::unwritableFolderIsReported()
{
    QFETCH(bool, existing);
    TempProgramFolder folder;
    const QString file = folder.file("vexa.mdb");
    if (existing) {
        SharedDatasets create;
        create.openDatabase();
    }
    const QByteArray before = fileHash(file);
    SharedDatasets data;
    QString message;
    {
        // The folder is unwritable only for the open; the connection is closed inside the block so
        // it is gone before write access returns.
        UnwritableFolder unwritable(folder.path());
        if (!unwritable.done())
            QSKIP("this file system cannot make a folder unwritable here");
        message = errorOf([&] { data.openDatabase(); });
        data.cnn.close();
    }
    // The message must name the file and contain exactly one of the two fragments: != on the two
    // contains() results is true only when one is present and the other is not.
    QVERIFY2(message.contains(file) && message.contains("读写") != message.contains("写入"), qPrintable(message));
    // The failed open neither creates a file nor changes an existing one; for the new case both
    // hashes are empty.
    QCOMPARE(QFile::exists(file), existing);
    QCOMPARE(fileHash(file), before);
}

// A scope keeps its work when it ends normally and undoes it when an exception
// leaves it; an inner scope undoes only its own part. Another connection sees
// nothing of the work before the commit.
void DatabaseTest::deferredCheckpointKeepsTheBatchInTheLog()
{
    // A large batch committed under the deferral stays in the write-ahead log
    // (the file does not grow) until a checkpoint copies it; then commits copy
    // large logs by themselves again.
    TempProgramFolder folder;
    SharedDatasets data;
    data.openDatabase();
    const QString file = folder.file("vexa.mdb");
    // A checkpoint first moves all earlier work into the main file, so the size taken next is the
    // base the batch is measured against.
    data.cnn.checkpoint();
    const qint64 before = QFileInfo(file).size();
    {
        // Declared before the scope, the deferral is destroyed after it, so it still holds while
        // the batch commits.
        const CheckpointDeferral later(data.cnn);
        TransactionScope batch(data.cnn);
        // The recursive query inserts 30000 rows with 200-character padded text, about 6,000,000
        // bytes, which is why the final size must grow by more than 4,000,000.
        data.cnn.exec("with recursive n(i) as (select 1 union all select i+1 from n where i<30000) "
                      "insert into qry1 (cid, hcom, tje) select i, printf('%0200d', i), '1.00' from n");
        batch.commit();
    }
    QCOMPARE(QFileInfo(file).size(), before);
    QSqlQuery setting = data.cnn.exec("PRAGMA wal_autocheckpoint");
    QVERIFY(setting.next());
    // 1000 is SQLite's default automatic checkpoint setting, so ending the deferral restored
    // automatic checkpoints.
    QCOMPARE(setting.value(0).toInt(), 1000);
    // The statement is released before the checkpoint so it no longer holds a read on the database
    // while the checkpoint copies the log.
    setting = QSqlQuery();
    data.cnn.checkpoint();
    QVERIFY(QFileInfo(file).size() > before + 4000000);
}

void DatabaseTest::transactionScopeCommitsOrRollsBack()
{
    TempProgramFolder folder;
    SharedDatasets data;
    data.openDatabase();
    // A second connection to the same file shows what is visible outside data.cnn's transaction.
    Database other(QStringLiteral("other"));
    other.open(SharedDatasets::databaseFile(), invoiceSchema());
    auto count = [](const Database &db) {
        QSqlQuery q = db.exec("select count(*) from title");
        return q.next() ? q.value(0).toInt() : -1;
    };
    {
        TransactionScope outer(data.cnn);
        data.cnn.exec("insert into title (发票号码) values ('1')");
        // The inner scope that throws undoes only row '2'; the outer one stays open.
        QCOMPARE(errorOf([&] {
            TransactionScope inner(data.cnn);
            data.cnn.exec("insert into title (发票号码) values ('2')");
            throw Error("stop");
        }), QStringLiteral("stop"));
        {
            // An inner scope that ends normally keeps row '3', but only within the still-open
            // outer transaction.
            TransactionScope inner(data.cnn);
            data.cnn.exec("insert into title (发票号码) values ('3')");
        }
        QVERIFY(data.cnn.inTransaction());
        QCOMPARE(count(other), 0);
    }
    QVERIFY(!data.cnn.inTransaction());
    // Only after the outer scope ends does the other connection see rows 1 and 3, which shows it
    // committed without an explicit commit call.
    QSqlQuery kept = other.exec("select group_concat(发票号码) from title");
    QVERIFY(kept.next());
    QCOMPARE(kept.value(0).toString(), QStringLiteral("1,3"));

    // A lone scope left by an exception rolls back row '4', so the count stays at 2 and no
    // transaction remains.
    QCOMPARE(errorOf([&] {
        TransactionScope scope(data.cnn);
        data.cnn.exec("insert into title (发票号码) values ('4')");
        throw Error("stop");
    }), QStringLiteral("stop"));
    QCOMPARE(count(data.cnn), 2);
    QVERIFY(!data.cnn.inTransaction());
}

// A file written before yes/no columns were declared never-null and before the
// search index existed: its nulls read as false and are stored as 0 at open,
// and the index is made and filled from the headers already there.
void DatabaseTest::olderFileIsBroughtUpToDate()
{
    TempProgramFolder folder;
    {
        SharedDatasets data;
        data.openDatabase();
        // A header with a buyer name gives the rebuilt search index something to find.
        data.cnn.exec("insert into title (发票号码, 购货单位名称) values ('00000007', '老客户公司')");
        // Removes the search table and both indexes, recreates usertable with a nullable yes/no
        // column holding a null, and sets user_version to 0 so the file looks old.
        for (const char *sql : {"drop table title_search", "drop index title_paid", "drop index detail_cid",
                                "drop table usertable", "create table usertable (用户 TEXT, 密码 TEXT, 提示 BOOLEAN)",
                                "insert into usertable (用户) values ('A')", "PRAGMA user_version=0"})
            data.cnn.exec(QString::fromUtf8(sql));
    }
    SharedDatasets data;
    QList<bool> notices;
    // The callback is registered before the open, so it records the start (true) and end (false)
    // of the upgrade.
    data.cnn.onUpgrade([&](bool running) { notices.append(running); });
    QCOMPARE(data.openDatabase(), Database::Opened::Existing);
    // The window is told the long work starts and ends.
    QCOMPARE(notices, (QList<bool>{true, false}));
    auto count = [&](const QString &sql) {
        QSqlQuery q = data.cnn.exec(sql);
        return q.next() ? q.value(0).toInt() : -1;
    };
    // The old null is now stored as false, and the dataset also reads it as false rather than
    // null.
    QCOMPARE(count("select count(*) from usertable where 提示=false"), 1);
    QCOMPARE(count("select count(*) from sqlite_master where name in ('title_paid', 'detail_cid')"), 2);
    QCOMPARE(count("select count(*) from title_search where text like '%老客户%'"), 1);
    data.userqry.open();
    QCOMPARE(data.userqry.value("提示"), QVariant(false));

    // Once up to date, opening writes nothing: another copy's long write does not stop it.
    TransactionScope otherCopysImport(data.cnn);
    data.cnn.exec("insert into title (发票号码) values ('00000008')");
    SharedDatasets third;
    third.cnn.onUpgrade([&](bool running) { notices.append(running); });
    QCOMPARE(third.openDatabase(), Database::Opened::Existing);
    // No new notices: the up-to-date file opens as Existing without an upgrade.
    QCOMPARE(notices.size(), 2);
}

// A damaged page is reported as damage, naming the file, never read as the end
// of the rows.
void DatabaseTest::damagedFileIsReportedAsDamaged()
{
    TempProgramFolder folder;
    const QString file = folder.file("vexa.mdb");
    // 4000 detail rows with 200-character names spread the lines over many pages.
    const int total = 4000;
    {
        SharedDatasets data;
        data.openDatabase();
        data.cnn.exec(QString("with recursive n(i) as (select 1 union all select i+1 from n where i<%1) "
                              "insert into detail (cid, 货物应税名称) select i, printf('%0200d', i) from n").arg(total));
        // The TRUNCATE checkpoint moves every page into the main file and empties the log, so the
        // damage written next is what gets read.
        data.cnn.exec("PRAGMA wal_checkpoint(TRUNCATE)");
    }
    {
        // Overwrite pages in the middle of the file, where the lines lie.
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadWrite));
        const qint64 size = f.size();
        // A fifth of the file, starting at its middle, is overwritten with a fixed filler byte.
        f.seek(size / 2);
        f.write(QByteArray(int(size / 5), '\xA5'));
    }
    SharedDatasets data;
    QString message = errorOf([&] {
        data.openDatabase();
        Dataset lines(data.cnn, "lines", "select * from detail");
        lines.open();
        // Every row is fetched and its column 2 read, so a damaged page must be reached. It must
        // be reported as damage naming the file, not as fewer rows.
        lines.fetchAll();
        for (int row = 0; row < total; ++row)
            lines.value(row, 2);
    });
    QVERIFY2(message.contains("已损坏"), qPrintable(message));
    QVERIFY2(message.contains(file), qPrintable(message));
}

void DatabaseTest::missingColumnIsNamedAtOpen()
{
    TempProgramFolder folder;
    const QString file = folder.file("vexa.mdb");
    {
        SharedDatasets data;
        data.openDatabase();
        // The column is dropped and the datasets closed before the reopen.
        data.cnn.exec("alter table title drop column 备注4");
    }
    const QByteArray before = fileHash(file);
    SharedDatasets data;
    // The open is refused with a message naming both the table and the missing column, and the
    // file's hash is unchanged.
    const QString message = errorOf([&] { data.openDatabase(); });
    QVERIFY2(message.contains("title") && message.contains("备注4"), qPrintable(message));
    QCOMPARE(fileHash(file), before);
}

// Runs every DatabaseTest slot with the given command-line arguments and returns QTest::qExec's
// result, which is nonzero when any test fails.
int runDatabaseTests(int argc, char **argv)
{
    DatabaseTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "databasetest.moc"
