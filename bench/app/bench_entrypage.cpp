// The invoice entry page on a large database: moving to another invoice and
// drawing the page, copying an invoice of 100 lines, deleting an invoice.
// Each should take well under 30 ms.
//
// The database is VEXA_BENCH_HOME's vexa.mdb when set (make one with
// bench_generate_invoices); otherwise a folder with 1,000,000 headers and
// 5,000,000 lines is generated under the system's temporary folder first.
// Copies made here are deleted again, so the folder keeps its invoices.
#include "invoicecommands.h"
#include "invoiceentrypage.h"
#include "invoicegenerator.h"
#include "shareddatasets.h"

#include <benchmark/benchmark.h>

#include <QSqlQuery>

namespace {

// The shared datasets open as after start-up, with the page showing them.
struct OpenPage
{
    vexa::SharedDatasets data;
    vexa::InvoiceEntryPage page{data};

    OpenPage()
    {
        vexa::bench::millionInvoiceFolder();
        data.openDatabase();
        data.titleqry.open();
        data.detailqry.open();
        page.resize(1280, 900);
    }
};

void BM_MoveToAnotherInvoiceAndDraw(benchmark::State &state)
{
    OpenPage open;
    int row = 0;
    for (auto _ : state) {
        row = row == 1 ? 2 : 1;
        open.data.titleqry.setCurrentRow(row);
        benchmark::DoNotOptimize(open.page.grab());
    }
}
BENCHMARK(BM_MoveToAnotherInvoiceAndDraw)->Unit(benchmark::kMillisecond);

void BM_Copy100LineInvoice(benchmark::State &state)
{
    OpenPage open;
    vexa::InvoiceCommands commands(open.data);
    // The newest invoice gets 100 lines for the run, and loses them after.
    const QVariant source = commands.addInvoice(QDate::currentDate());
    for (int i = 0; i < 100; ++i)
        open.data.cnn.exec(QStringLiteral("insert into detail (cid, 货物应税名称, 数量, 单价, 金额) values (:cid, '钢材', 1, 2, 20000)"),
                           {{QStringLiteral("cid"), source}});
    for (auto _ : state) {
        commands.copyInvoice(QDate::currentDate());
        state.PauseTiming();
        commands.deleteInvoice();
        commands.showInvoice(source);
        state.ResumeTiming();
    }
    commands.showInvoice(source);
    commands.deleteInvoice();
}
BENCHMARK(BM_Copy100LineInvoice)->Unit(benchmark::kMillisecond);

void BM_DeleteInvoice(benchmark::State &state)
{
    OpenPage open;
    vexa::InvoiceCommands commands(open.data);
    for (auto _ : state) {
        state.PauseTiming();
        // A copy of the current invoice and its 5 lines; deleting it shows the original again.
        commands.copyInvoice(QDate::currentDate());
        state.ResumeTiming();
        commands.deleteInvoice();
    }
}
BENCHMARK(BM_DeleteInvoice)->Unit(benchmark::kMillisecond);

} // namespace
