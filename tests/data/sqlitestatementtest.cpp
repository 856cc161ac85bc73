// SqliteStatement: values reach the store as it keeps them, a statement runs
// again with new values, and failures read as every other store failure.
#include "database.h"
#include "errorof.h"
#include "sqlitestatement.h"
#include "tempprogramfolder.h"

#include <QSqlQuery>
#include <QTest>

using namespace vexa;

namespace {

// One table whose column has no type affinity, so each value keeps the
// storage class it was bound with.
const Schema &valueSchema()
{
    // A function-local static, so every test opens its database against the same Schema object,
    // built once on the first call.
    static const Schema schema{{TableDef{QStringLiteral("t"), {ColumnDef{QStringLiteral("v"), ColumnKind::Picture}}}}, {}, {}, 1};
    return schema;
}

} // namespace

class SqliteStatementTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void valuesKeepTheirKind_data();
    void valuesKeepTheirKind();
    void runsAgainWithNewValues();
    void aFailingStatementIsUndoneAlone();
    void failuresReadAsTheStoreSays();

private:
    QString stored(const QString &sql) const;

    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<Database> m_db;
};

void SqliteStatementTest::init()
{
    // QTest calls init before every test function, so each test starts with a new folder and an
    // empty table t.
    m_folder = std::make_unique<TempProgramFolder>();
    m_db = std::make_unique<Database>(QStringLiteral("statement-test"));
    m_db->open(m_folder->file(QStringLiteral("vexa.mdb")), valueSchema());
}

void SqliteStatementTest::cleanup()
{
    // The database is released before the folder that holds its file.
    m_db.reset();
    m_folder.reset();
}

QString SqliteStatementTest::stored(const QString &sql) const
{
    // Collects the first column of every result row, in the order the query returns them, joined
    // with commas; no rows gives an empty string.
    QStringList values;
    QSqlQuery q = m_db->exec(sql);
    while (q.next())
        values.append(q.value(0).toString());
    return values.join(QLatin1Char(','));
}

void SqliteStatementTest::valuesKeepTheirKind_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("expected"); // typeof(v) and quote(v)

    QTest::newRow("null") << QVariant() << "null NULL";
    // A null QString binds as SQL NULL, not as empty text, so it reads back the same as an invalid
    // QVariant.
    QTest::newRow("null text") << QVariant(QString()) << "null NULL";
    // 9007199254740993 is 2^53 + 1, which a double cannot hold exactly, so matching this text
    // shows the value was bound as a 64-bit integer and not passed through a double.
    QTest::newRow("integer") << QVariant(qlonglong(-9007199254740993LL)) << "integer -9007199254740993";
    // A bool is stored as the integer 1.
    QTest::newRow("yes") << QVariant(true) << "integer 1";
    QTest::newRow("real") << QVariant(0.1) << "real 0.1";
    // quote() doubles the embedded single quote, so this text shows the whole string arrived
    // unchanged.
    QTest::newRow("Chinese text with a quote") << QVariant(QStringLiteral("商品'甲")) << "text '商品''甲'";
    // Two bytes, the first of them zero: the blob has to keep both bytes and not stop at the zero.
    QTest::newRow("bytes") << QVariant(QByteArray("\x00\xff", 2)) << "blob X'00FF'";
}

void SqliteStatementTest::valuesKeepTheirKind()
{
    QFETCH(QVariant, value);
    QFETCH(QString, expected);
    {
        // The braces end the statement's life before stored() reads the table.
        SqliteStatement insert(*m_db, QStringLiteral("insert into t (v) values (?)"));
        insert.bind(1, value);
        // step() is false when the statement yields no result row, as an insert never does.
        QVERIFY(!insert.step());
    }
    QCOMPARE(stored(QStringLiteral("select typeof(v) || ' ' || quote(v) from t")), expected);
}

void SqliteStatementTest::runsAgainWithNewValues()
{
    SqliteStatement insert(*m_db, QStringLiteral("insert into t (v) values (?)"));
    // Both statements are prepared once and then reused; each run goes through bind, step and
    // reset.
    SqliteStatement find(*m_db, QStringLiteral("select 1 from t where v=?"));
    for (const char *value : {"a", "b"}) {
        insert.bind(1, QString::fromLatin1(value));
        insert.step();
        insert.reset();
    }
    // reset() clears the values too: the third row is null, not "b" again.
    insert.step();
    QCOMPARE(stored(QStringLiteral("select quote(v) from t order by rowid")), QStringLiteral("'a','b',NULL"));
    // find.step() is true only when a row matches: "a" and "b" were inserted and "c" was not.
    for (const auto &[value, found] : {std::pair{"b", true}, {"c", false}, {"a", true}}) {
        find.bind(1, QString::fromLatin1(value));
        QCOMPARE(find.step(), found);
        find.reset();
    }
}

void SqliteStatementTest::aFailingStatementIsUndoneAlone()
{
    // With the unique index, a second insert of 'x' fails partway through a statement that has
    // already written a row.
    m_db->exec(QStringLiteral("create unique index t_v on t(v)"));
    {
        TransactionScope scope(*m_db);
        // Each run inserts two rows: the bound value first, then 'x'.
        SqliteStatement insert(*m_db, QStringLiteral("insert into t (v) select ? union all select 'x'"));
        insert.bind(1, QStringLiteral("kept"));
        insert.step();
        insert.reset();
        // The second run writes "again", then fails on the second "x": neither row stays.
        insert.bind(1, QStringLiteral("again"));
        // Only this statement's rows are undone; the open transaction and the first run's rows
        // stay, as the final check shows.
        QCOMPARE(errorOf([&] { insert.step(); }), QStringLiteral("UNIQUE constraint failed: t.v"));
        insert.reset();
        insert.bind(1, QStringLiteral("after"));
        // "after" is new, but 'x' is still there from the first run, so this run fails the same
        // way.
        QCOMPARE(errorOf([&] { insert.step(); }), QStringLiteral("UNIQUE constraint failed: t.v"));
    }
    // Read after the scope ends: only the first run's two rows are expected.
    QCOMPARE(stored(QStringLiteral("select v from t order by rowid")), QStringLiteral("kept,x"));
}

void SqliteStatementTest::failuresReadAsTheStoreSays()
{
    // A missing table makes the constructor throw, and the message is the store's own text.
    QCOMPARE(errorOf([&] { SqliteStatement(*m_db, QStringLiteral("select * from nowhere")); }),
             QStringLiteral("no such table: nowhere"));

    // Another copy of the program holds the write lock.
    Database other(QStringLiteral("statement-test-other"));
    // A second connection on the same file; the TransactionScope below holds its write lock until
    // the test ends.
    other.open(m_db->fileName(), valueSchema());
    TransactionScope held(other);
    // A short busy timeout keeps the blocked step from waiting long for the lock.
    m_db->setBusyTimeout(50);
    m_db->open(m_db->fileName(), valueSchema());
    SqliteStatement insert(*m_db, QStringLiteral("insert into t (v) values (1)"));
    const QString message = errorOf([&] { insert.step(); });
    // The message has to name the database file and contain the fixed text checked here; QVERIFY2
    // prints the actual message if it does not.
    QVERIFY2(message.contains(m_db->fileName()) && message.contains(QStringLiteral("其他程序")), qPrintable(message));
}

int runSqliteStatementTests(int argc, char **argv)
{
    SqliteStatementTest test;
    // Runs every private slot as a test, with init and cleanup around each one, and returns
    // QTest's failure count.
    return QTest::qExec(&test, argc, argv);
}

#include "sqlitestatementtest.moc"
