/*
 * Writes and locates the large SQLite invoice database the benchmarks read, and measures this
 * process's memory. generateInvoices empties vexa.mdb, points VEXA_HOME at the folder and lets the
 * program's datasets open it once. It then fills title and detail through its own connection in
 * one transaction, drawing every value from a fixed-seed generator so each run writes the same
 * data. millionInvoiceFolder reuses or generates that database and leaves VEXA_HOME pointing at
 * it.
 */
#include "invoicegenerator.h"

#include "shareddatasets.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>

#include <stdexcept>

#include <unistd.h>

namespace vexa::bench {

namespace {

const QStringList kCities{"北京", "上海", "广州", "深圳", "杭州", "南京", "成都", "武汉", "西安", "苏州"};
const QStringList kTrades{"机械设备", "电子科技", "建材贸易", "食品", "纺织品", "化工", "物流", "医疗器械", "文化传媒", "五金"};
// These lists are parallel: one index g picks a good together with its own spec and unit.
const QStringList kGoods{"螺纹钢", "水泥", "铜芯电缆", "办公用纸", "润滑油", "轴承", "液晶显示器", "服务器", "面粉", "棉纱"};
const QStringList kSpecs{"HRB400 Φ12", "P.O 42.5", "YJV 3*95", "A4 70g", "L-HM46", "6205-2RS", "27英寸", "2U机架式", "25kg/袋", "32S"};
const QStringList kUnits{"吨", "吨", "米", "箱", "桶", "套", "台", "台", "袋", "件"};

QString company(QRandomGenerator &random)
{
    return kCities[random.bounded(kCities.size())] + kCities[random.bounded(kCities.size())]
        + kTrades[random.bounded(kTrades.size())] + QStringLiteral("有限公司");
}

void run(QSqlQuery &q, const QString &sql)
{
    if (!q.exec(sql))
        throw std::runtime_error(sql.toStdString());
}

} // namespace

QString generateInvoices(const QString &folder, int headers, int linesPerHeader)
{
    QDir().mkpath(folder);
    const QString file = QDir(folder).filePath(QStringLiteral("vexa.mdb"));
    QFile::remove(file);
    qputenv("VEXA_HOME", folder.toUtf8());
    {
        // This opening and closing comes before the raw connection below, whose inserts need the
        // title and detail tables in the emptied file.
        SharedDatasets data;
        data.openDatabase();
    }
    {
        // db and q live only in this block, so no handle is left when the named connection is
        // removed below.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("generator"));
        db.setDatabaseName(file);
        if (!db.open())
            throw std::runtime_error("cannot open the generated database");
        QSqlQuery q(db);
        // Turning synchronous writes off and using one transaction make the millions of inserts a
        // single commit.
        run(q, QStringLiteral("PRAGMA synchronous=OFF"));
        run(q, QStringLiteral("begin"));
        QSqlQuery title(db), line(db);
        // Values are bound by position. Eleven are bound before the lines, and the twelfth, 小写金额,
        // after them, because it sums their amounts and taxes.
        title.prepare(QStringLiteral(
            "insert into title (cid, 发票号码, 开票日期, 中文日期, 是否收款, 位数, 密码1, 检验码, 购货单位名称, "
            "购货纳税人识别号, 购货单位地址, 销货单位名称, 开票人, 大写金额, 小写金额) "
            "values (?, ?, ?, ?, ?, '108位', ?, ?, ?, ?, ?, ?, '张三', '壹佰壹拾柒圆整', ?)"));
        line.prepare(QStringLiteral("insert into detail (cid, 货物应税名称, 规格型号, 单位, 数量, 单价, 金额, 税率, 税额) "
                                    "values (?, ?, ?, ?, ?, ?, ?, 13, ?)"));
        QRandomGenerator random(20261212);
        const QDate start(2015, 1, 1);
        const QString seller = QStringLiteral("杭州澄枫信息技术有限公司");
        for (int cid = 1; cid <= headers; ++cid) {
            // Each day holds 300 headers: cid 1 to 299 fall on the start day, and cid 300 on the
            // next.
            const QDate date = start.addDays(cid / 300);
            title.addBindValue(cid);
            title.addBindValue(QStringLiteral("%1").arg(cid, 8, 10, QLatin1Char('0')));
            title.addBindValue(date.toString(Qt::ISODate));
            title.addBindValue(date.toString(QStringLiteral("yyyy年MM月dd日")));
            title.addBindValue(random.bounded(2));
            title.addBindValue(QStringLiteral("<4>23*-+%1/>9<0*1-8>>").arg(random.bounded(100000)));
            title.addBindValue(QStringLiteral("%1 %2 %3 %4").arg(random.bounded(100000), 5, 10, QLatin1Char('0'))
                                   .arg(random.bounded(100000), 5, 10, QLatin1Char('0'))
                                   .arg(random.bounded(100000), 5, 10, QLatin1Char('0'))
                                   .arg(random.bounded(100000), 5, 10, QLatin1Char('0')));
            title.addBindValue(company(random));
            title.addBindValue(QStringLiteral("91330100MA2%1").arg(random.bounded(10000000), 7, 10, QLatin1Char('0')));
            title.addBindValue(kCities[random.bounded(kCities.size())] + QStringLiteral("市人民路%1号").arg(random.bounded(999) + 1));
            title.addBindValue(seller);
            qint64 totalUnits = 0;
            for (int i = 0; i < linesPerHeader; ++i) {
                const int g = random.bounded(kGoods.size());
                const int quantity = random.bounded(1, 50);
                // Money is kept in ten-thousandths: 1 to 19,999 times 100, so prices run from 0.01
                // to 199.99 once divided by 10,000.
                const qint64 priceUnits = random.bounded(1, 20000) * 100;
                const qint64 amount = quantity * priceUnits;
                // Quantity 3 at 150,000 units gives amount 450,000 and tax 58,500. Adding 50
                // rounds the division to the nearest unit.
                const qint64 tax = (amount * 13 + 50) / 100;
                totalUnits += amount + tax;
                line.addBindValue(cid);
                line.addBindValue(kGoods[g]);
                line.addBindValue(kSpecs[g]);
                line.addBindValue(kUnits[g]);
                line.addBindValue(quantity);
                line.addBindValue(double(priceUnits) / 10000);
                line.addBindValue(amount);
                line.addBindValue(tax);
                if (!line.exec())
                    throw std::runtime_error("line insert failed");
            }
            // For example, 450,000 plus 58,500 units gives 50.85.
            title.addBindValue(QString::number(double(totalUnits) / 10000, 'f', 2));
            if (!title.exec())
                throw std::runtime_error("header insert failed");
        }
        run(q, QStringLiteral("commit"));
        // Folds any write-ahead log back into vexa.mdb and truncates it, so the file alone holds
        // the data.
        run(q, QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("generator"));
    return file;
}

QString millionInvoiceFolder()
{
    QString folder = qEnvironmentVariable("VEXA_BENCH_HOME");
    if (folder.isEmpty())
        folder = QDir::temp().filePath(QStringLiteral("vexa-bench-1m"));
    // Generation runs only when vexa.mdb is absent. VEXA_HOME is set either way for the datasets
    // opened next.
    if (!QFile::exists(QDir(folder).filePath(QStringLiteral("vexa.mdb"))))
        generateInvoices(folder, 1000000, 5);
    qputenv("VEXA_HOME", folder.toUtf8());
    return folder;
}

double residentMegabytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    // The second statm field is the resident size in pages, so 25,600 pages of 4,096 bytes give
    // 100 MB. A missing field reads as 0.
    return fields.value(1).toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

} // namespace vexa::bench
