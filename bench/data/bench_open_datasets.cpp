// Opening the main window's datasets on a large database: the newest invoice
// and its lines must be there at once, without loading the whole table.
//
// The database is VEXA_BENCH_HOME's vexa.mdb when set (make one with
// bench_generate_invoices); otherwise a folder with 1,000,000 headers and
// 5,000,000 lines is generated under the system's temporary folder first.
#include "invoicegenerator.h"
#include "shareddatasets.h"

#include <benchmark/benchmark.h>

#include <QFile>


namespace {

// What activation does: open the header list, the lines of the newest
// invoice and the registers.
void BM_ActivateOnMillionInvoices(benchmark::State &state)
{
    vexa::bench::millionInvoiceFolder();
    double added = 0;
    for (auto _ : state) {
        const double before = vexa::bench::residentMegabytes();
        vexa::SharedDatasets data;
        data.openDatabase();
        for (vexa::Dataset *d : {&data.titleqry, &data.detailqry, &data.ghqry, &data.xhqry, &data.fpdzqry, &data.spqry})
            d->open();
        benchmark::DoNotOptimize(data.detailqry.value(QStringLiteral("金额")));
        added = std::max(added, vexa::bench::residentMegabytes() - before);
        if (data.detailqry.rowCount() == 0)
            state.SkipWithError("the newest invoice has no lines");
    }
    state.counters["added_MB"] = added;
}
BENCHMARK(BM_ActivateOnMillionInvoices)->Unit(benchmark::kMillisecond);

// Moving to the next invoice re-queries its lines through the cid index.
void BM_MoveToNextInvoice(benchmark::State &state)
{
    vexa::bench::millionInvoiceFolder();
    vexa::SharedDatasets data;
    data.openDatabase();
    data.titleqry.open();
    data.detailqry.open();
    for (auto _ : state) {
        data.titleqry.next();
        benchmark::DoNotOptimize(data.detailqry.rowCount());
    }
}
BENCHMARK(BM_MoveToNextInvoice)->Unit(benchmark::kMicrosecond);

} // namespace
