// Invoice printing: the assembly on top of the engine's own render of the
// same page, a batch of invoices into one PDF, and a long sales list.
#include "invoiceprintjob.h"
#include "invoicetemplates.h"
#include "pdfexporter.h"
#include "report.h"
#include "saleslist.h"
#include "shareddatasets.h"
#include "tempprogramfolder.h"

#include <benchmark/benchmark.h>

#include <memory>

using namespace vexa;

namespace {

// A program folder with invoiceCount invoices of linesEach lines each.
struct PrintFolder
{
    PrintFolder(int invoiceCount, int linesEach)
    {
        // The templates are written into the folder before any print job loads them by file name.
        InvoiceTemplates::writeAll(folder.path());
        data.openDatabase();
        data.titleqry.open();
        data.detailqry.open();
        data.fpdzqry.open();
        // One transaction around every append makes 1,000 invoices a single commit rather than one
        // per post.
        TransactionScope batch(data.cnn);
        for (int i = 0; i < invoiceCount; ++i) {
            data.titleqry.append();
            // Each header's 发票号码 is its index padded to eight digits, so 7 becomes 00000007.
            data.titleqry.setValue(QStringLiteral("发票号码"), QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0')));
            data.titleqry.setValue(QStringLiteral("购货单位名称"), QStringLiteral("示例购货单位有限公司"));
            data.titleqry.setValue(QStringLiteral("位数"), QStringLiteral("108位"));
            data.titleqry.setValue(QStringLiteral("小写金额"), QStringLiteral("117.00"));
            data.titleqry.post();
            // Lines are appended right after their header is posted, while that header is the
            // current title row. One line is 2 × 50 = 100 with a 17 % tax of 17, matching 117.00
            // for a one-line invoice.
            for (int k = 0; k < linesEach; ++k) {
                data.detailqry.append();
                data.detailqry.setValue(QStringLiteral("货物应税名称"), QStringLiteral("货物%1").arg(k + 1));
                data.detailqry.setValue(QStringLiteral("数量"), 2.0);
                data.detailqry.setValue(QStringLiteral("单价"), 50.0);
                data.detailqry.setValue(QStringLiteral("金额"), QStringLiteral("100"));
                data.detailqry.setValue(QStringLiteral("税率"), 17.0);
                data.detailqry.setValue(QStringLiteral("税额"), QStringLiteral("17"));
                data.detailqry.post();
            }
        }
        batch.commit();
        // Refreshing and fetching every row after the commit lets rowCount cover all headers,
        // which the batch loop walks.
        data.titleqry.refresh();
        data.titleqry.fetchAll();
    }

    // Declared before data, so folder is built first and destroyed last.
    TempProgramFolder folder;
    SharedDatasets data;
};

void BM_EngineRenderInvoicePdf(benchmark::State &state)
{
    PrintFolder f(1, 8);
    InvoicePrintJob job(f.data);
    // The page is assembled once outside the loop, so only the render is timed.
    const Report page = job.assemble(QStringLiteral("zzsfp108.fr3"));
    for (auto _ : state)
        benchmark::DoNotOptimize(PdfExporter::toPdf({page}));
}
BENCHMARK(BM_EngineRenderInvoicePdf)->Unit(benchmark::kMillisecond);

// Against the one above: the assembly must add under 10 %.
void BM_AssembleAndRenderInvoicePdf(benchmark::State &state)
{
    PrintFolder f(1, 8);
    InvoicePrintJob job(f.data);
    const Report loaded = InvoicePrintJob::loadTemplate(QStringLiteral("zzsfp108.fr3"));
    // Here assembly runs every iteration from a template loaded once. The difference from the
    // render-only case is the assembly's cost.
    for (auto _ : state)
        benchmark::DoNotOptimize(PdfExporter::toPdf({job.assemble(loaded)}));
}
BENCHMARK(BM_AssembleAndRenderInvoicePdf)->Unit(benchmark::kMillisecond);

// Target: at least 150 pages a second.
void BM_Batch1000InvoicesOnePdf(benchmark::State &state)
{
    PrintFolder f(1000, 3);
    InvoicePrintJob job(f.data);
    const Report loaded = InvoicePrintJob::loadTemplate(QStringLiteral("zzsfp84.fr3"));
    for (auto _ : state) {
        QList<Report> pages;
        for (int row = 0; row < f.data.titleqry.rowCount(); ++row) {
            // Each row is made current before assembling, so each page is assembled from that
            // invoice.
            f.data.titleqry.setCurrentRow(row);
            pages.append(job.assemble(loaded));
        }
        benchmark::DoNotOptimize(PdfExporter::toPdf(pages));
    }
    // The 1000 matches the invoices written by PrintFolder(1000, 3).
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Batch1000InvoicesOnePdf)->Unit(benchmark::kSecond)->Iterations(1);

// Target: under one second.
void BM_SalesList200LinesPdf(benchmark::State &state)
{
    PrintFolder f(1, 200);
    // The list is built once, so each iteration times only paging it over the data and rendering.
    const GridReport list = SalesList::build(SalesList::Kind::GoodsAndServices);
    for (auto _ : state)
        benchmark::DoNotOptimize(PdfExporter::toPdf(SalesList::pages(list, f.data)));
}
BENCHMARK(BM_SalesList200LinesPdf)->Unit(benchmark::kMillisecond);

} // namespace
