// The invoice browser on a large database: a search per keystroke, a sort by
// a title click and Ctrl+End, each to the first screen of rows, and two
// program copies adding headers in turn on one file.
//
// The database is VEXA_BENCH_HOME's vexa.mdb when set (make one with
// bench_generate_invoices); otherwise a folder with 1,000,000 headers and
// 5,000,000 lines is generated under the system's temporary folder first.
#include "invoicegenerator.h"
#include "invoicesearch.h"
#include "shareddatasets.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>


namespace {

constexpr int kScreenRows = 30;

// What the grid reads to paint its first screen.
void readScreen(vexa::Dataset &headers, int from)
{
    for (int row = from; row < std::min(from + kScreenRows, headers.rowCount()); ++row) {
        for (int column = 0; column < headers.fieldCount(); ++column)
            benchmark::DoNotOptimize(headers.value(row, column));
    }
}

vexa::SharedDatasets &openedData()
{
    static vexa::SharedDatasets *data = [] {
        vexa::bench::millionInvoiceFolder();
        auto *d = new vexa::SharedDatasets;
        d->openDatabase();
        d->titleqry.open();
        d->detailqry.open();
        return d;
    }();
    return *data;
}

// Texts of one to twelve characters, Chinese and digits, found and not found.
const QStringList &searchTexts()
{
    static const QStringList texts = {
        QStringLiteral("1"), QStringLiteral("北"), QStringLiteral("无"), QStringLiteral("77"), QStringLiteral("北京"),
        QStringLiteral("无此"), QStringLiteral("123"), QStringLiteral("上海电"), QStringLiteral("无此单"),
        QStringLiteral("00123456"), QStringLiteral("99999999"), QStringLiteral("杭州南京食品"), QStringLiteral("重庆某某公司"),
        QStringLiteral("91330100MA2"), QStringLiteral("北京上海机械设备有限公司"), QStringLiteral("不存在的某某贸易有限公司"),
    };
    return texts;
}

void BM_SearchKeystroke(benchmark::State &state)
{
    vexa::SharedDatasets &data = openedData();
    const QString text = searchTexts().at(int(state.range(0)));
    state.SetLabel(text.toStdString());
    for (auto _ : state) {
        vexa::searchInvoices(data, text);
        readScreen(data.titleqry, 0);
    }
}
BENCHMARK(BM_SearchKeystroke)->DenseRange(0, 15)->Unit(benchmark::kMillisecond)->Iterations(3);

// A title click on the buyer's name, to the first screen: over every header
// (the first click by a column builds the index the later ones walk), and
// over the headers a search for "北京" lists.
void BM_SortByTitleClick(benchmark::State &state)
{
    const bool firstClick = state.range(0) == 1;
    const QString search = state.range(0) == 2 ? QStringLiteral("北京") : QString();
    vexa::SharedDatasets &data = openedData();
    vexa::searchInvoices(data, search);
    if (firstClick)
        data.cnn.exec(QStringLiteral("drop index if exists \"title_order_购货单位名称\""));
    bool descending = false;
    for (auto _ : state) {
        data.titleqry.sort(QStringLiteral("购货单位名称"), descending ? Qt::DescendingOrder : Qt::AscendingOrder);
        descending = !descending;
        readScreen(data.titleqry, 0);
    }
    state.counters["rows"] = data.titleqry.rowCount();
    state.counters["resident_MB"] = vexa::bench::residentMegabytes();
}
// Argument: 0 every header, 1 the first click by the column, 2 a search's headers.
BENCHMARK(BM_SortByTitleClick)->ArgName("case")->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SortByTitleClick)->ArgName("case")->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(4);

void BM_CtrlEnd(benchmark::State &state)
{
    vexa::SharedDatasets &data = openedData();
    for (auto _ : state) {
        state.PauseTiming();
        vexa::searchInvoices(data, QString());
        state.ResumeTiming();
        data.titleqry.fetchAll();
        data.titleqry.last();
        readScreen(data.titleqry, data.titleqry.rowCount() - kScreenRows);
    }
    state.counters["resident_MB"] = vexa::bench::residentMegabytes();
}
BENCHMARK(BM_CtrlEnd)->Unit(benchmark::kMillisecond)->Iterations(5);

// Two copies, each with the header list open, adding one header each in turn.
void BM_TwoCopiesAddInTurn(benchmark::State &state)
{
    QTemporaryDir folder;
    qputenv("VEXA_HOME", folder.path().toUtf8());
    vexa::SharedDatasets first, second;
    first.openDatabase();
    second.openDatabase();
    for (vexa::SharedDatasets *copy : {&first, &second})
        copy->titleqry.open();
    int added = 0;
    for (auto _ : state) {
        vexa::Dataset &headers = (added % 2 == 0 ? first : second).titleqry;
        headers.append();
        headers.setValue(QStringLiteral("发票号码"), QString::number(added++));
        headers.post();
    }
    state.SetItemsProcessed(added);
}
BENCHMARK(BM_TwoCopiesAddInTurn)->Unit(benchmark::kMillisecond)->Iterations(2000);

} // namespace
