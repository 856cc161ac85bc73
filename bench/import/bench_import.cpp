// Importing a large goods sheet beside the floor: the same rows inserted
// through SQLite's C API with one prepared statement in one transaction.
// Each is run on an empty table and on one already holding 100,000 goods, so
// the import's duplicate lookups go through the key's index on a full table.
//
// An .xls sheet holds at most 65,536 rows, so the .xls file carries 65,535
// goods; the .xlsx and .csv files carry 100,000. Compare rows_per_s.
//
// BM_ImportGoods runs the floor on a fresh table of the same state beside
// every import (not timed with it) and reports floor_pct, the import's speed
// in percent of the floor's, which a busy machine moves less than either
// figure alone. With a progress bar driven as the window drives it,
// progress_pct is the share of the import spent in the progress callback.
// BM_ReadSheet is the reader alone: the file parsed to text cells.
#include "database.h"
#include "importprofile.h"
#include "importsheet.h"
#include "invoiceschema.h"
#include "sheetfixtures.h"
#include "workbookreader.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QProgressBar>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <sqlite3.h>

namespace {

constexpr int kRows = 100000;
constexpr int kXlsRows = 65535;
const char *const kSuffixes[] = {"xls", "xlsx", "csv"};

int rowsOf(const char *suffix)
{
    return qstrcmp(suffix, "xls") == 0 ? kXlsRows : kRows;
}

QTemporaryDir &folder()
{
    static QTemporaryDir dir;
    return dir;
}

QVariantList goodsRow(int i)
{
    return {QStringLiteral("G%1").arg(i, 7, 10, QLatin1Char('0')), QStringLiteral("商品%1").arg(i), QStringLiteral("规格"),
            QStringLiteral("产地"), QStringLiteral("个"), 10.5 + i % 100, 12.29 + i % 100};
}

// The workbook of one format, written the first time it is asked for.
QString sheetFile(const char *suffix)
{
    const QString path = folder().filePath(QStringLiteral("商品.") + QLatin1String(suffix));
    if (!QFile::exists(path)) {
        vexa::fixtures::Rows rows{{"商品编号", "名称", "规格型号", "产地", "单位", "单价", "含税单价"}};
        for (int i = 0, count = rowsOf(suffix); i < count; ++i)
            rows.append(goodsRow(i));
        vexa::fixtures::writeSheet(path, rows);
    }
    return path;
}

sqlite3 *handleOf(const vexa::Database &db)
{
    const QVariant handle = db.prepare(QStringLiteral("select 1")).driver()->handle();
    return *static_cast<sqlite3 *const *>(handle.data());
}

// Inserts count goods with codes from first on, through the C API in one transaction.
void insertGoods(sqlite3 *db, int first, int count)
{
    sqlite3_exec(db, "begin", nullptr, nullptr, nullptr);
    sqlite3_stmt *stmt = nullptr;
    sqlite3_prepare_v2(db, "insert into sp (商品编号,名称,规格型号,产地,单位,单价,含税单价) values (?,?,?,?,?,?,?)", -1, &stmt,
                       nullptr);
    for (int i = first; i < first + count; ++i) {
        const QVariantList row = goodsRow(i);
        for (int c = 0; c < 5; ++c) {
            const QByteArray text = row.at(c).toString().toUtf8();
            sqlite3_bind_text(stmt, c + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        }
        sqlite3_bind_double(stmt, 6, row.at(5).toDouble());
        sqlite3_bind_double(stmt, 7, row.at(6).toDouble());
        if (sqlite3_step(stmt) != SQLITE_DONE)
            qFatal("insert failed: %s", sqlite3_errmsg(db));
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
}

// A fresh database; with held, its goods table already holds that many rows
// whose codes none of the sheets use.
std::unique_ptr<vexa::Database> freshDatabase(int held)
{
    static int serial = 0;
    const QString path = folder().filePath(QStringLiteral("vexa%1.mdb").arg(++serial));
    auto db = std::make_unique<vexa::Database>(QStringLiteral("bench-import"));
    db->open(path, vexa::invoiceSchema());
    if (held > 0)
        insertGoods(handleOf(*db), 1000000, held);
    return db;
}

// Seconds the floor takes for count goods on a fresh table holding held rows.
double floorSeconds(int held, int count)
{
    auto db = freshDatabase(held);
    sqlite3 *handle = handleOf(*db);
    QElapsedTimer timer;
    timer.start();
    insertGoods(handle, 0, count);
    return double(timer.nsecsElapsed()) / 1e9;
}

// Args: the format (0 xls, 1 xlsx, 2 csv), the rows the table holds first,
// and whether a progress bar is driven (1) as the window drives its own.
void BM_ImportGoods(benchmark::State &state)
{
    const char *suffix = kSuffixes[state.range(0)];
    const int held = int(state.range(1));
    const QString file = sheetFile(suffix);
    state.SetLabel(suffix);

    QProgressBar bar;
    qint64 progressNs = 0;
    vexa::ImportSheet::Progress progress;
    if (state.range(2)) {
        bar.show();
        progress = [&](int done, int total) {
            QElapsedTimer timer;
            timer.start();
            bar.setMaximum(std::max(total, 1));
            bar.setValue(done);
            bar.repaint();
            progressNs += timer.nsecsElapsed();
        };
    }
    int added = 0;
    double importSeconds = 0;
    double floor = 0;
    for (auto _ : state) {
        state.PauseTiming();
        floor += floorSeconds(held, rowsOf(suffix));
        auto db = freshDatabase(held);
        QElapsedTimer timer;
        timer.start();
        state.ResumeTiming();
        vexa::ImportSheet import(*db, vexa::ImportProfile::goods());
        import.setProgress(progress);
        added = import.run(file).added;
        state.PauseTiming();
        importSeconds += double(timer.nsecsElapsed()) / 1e9;
        db.reset();
        state.ResumeTiming();
    }
    if (added != rowsOf(suffix))
        state.SkipWithError("not every row was imported");
    state.counters["rows_per_s"] = benchmark::Counter(double(added) * state.iterations(), benchmark::Counter::kIsRate);
    state.counters["floor_pct"] = 100.0 * floor / importSeconds;
    state.counters["progress_pct"] = 100.0 * double(progressNs) / 1e9 / importSeconds;
}
BENCHMARK(BM_ImportGoods)
    ->ArgNames({"format", "held", "progress"})
    ->ArgsProduct({{0, 1, 2}, {0, kRows}, {0, 1}})
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Args: the format (0 xls, 1 xlsx, 2 csv).
void BM_ReadSheet(benchmark::State &state)
{
    const char *suffix = kSuffixes[state.range(0)];
    const QString file = sheetFile(suffix);
    state.SetLabel(suffix);
    for (auto _ : state)
        benchmark::DoNotOptimize(vexa::WorkbookReader::readSheet(file));
    state.counters["rows_per_s"] = benchmark::Counter(double(rowsOf(suffix)) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReadSheet)->DenseRange(0, 2)->Iterations(3)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor: the same goods straight through the C API.
void BM_InsertFloor(benchmark::State &state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto db = freshDatabase(int(state.range(0)));
        sqlite3 *handle = handleOf(*db);
        state.ResumeTiming();
        insertGoods(handle, 0, kRows);
        state.PauseTiming();
        db.reset();
        state.ResumeTiming();
    }
    state.counters["rows_per_s"] = benchmark::Counter(double(kRows) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_InsertFloor)->Arg(0)->Arg(kRows)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
