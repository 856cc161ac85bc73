// The two collection reports over the million-invoice folder, all dates and
// one month: from the button in the collection report window to the first
// page painted in the preview, through the window's own code (the scratch
// table filled, page one laid out, the preview window drawn).
//
// The database is VEXA_BENCH_HOME's vexa.mdb when set (make one with
// bench_generate_invoices); otherwise one is generated first. The runs write
// the scratch tables qry1 and qry3.
#include "collectionreport.h"
#include "collectionreportdialog.h"
#include "invoicegenerator.h"
#include "previewwindow.h"
#include "reportpages.h"
#include "shareddatasets.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTimer>

namespace {

// The shipped templates, copied beside the benchmark's database.
void provideTemplates(const QString &folder)
{
    const QDir resources(QCoreApplication::applicationDirPath() + QStringLiteral("/../bin"));
    for (const char *name : {"sk.prt", "wsk.prt"}) {
        const QString target = QDir(folder).filePath(QString::fromLatin1(name));
        if (!QFile::exists(target))
            QFile::copy(resources.filePath(QString::fromLatin1(name)), target);
    }
}

// A month of invoices: the one in which the newest invoice was issued.
vexa::CollectionFilter lastMonth(vexa::Database &database)
{
    QSqlQuery q = database.exec(QStringLiteral("select max(开票日期) from title"));
    const QDate last = q.next() ? QDate::fromString(q.value(0).toString(), Qt::ISODate) : QDate::currentDate();
    return {QDate(last.year(), last.month(), 1).toString(Qt::ISODate), last.toString(Qt::ISODate), {}};
}

void BM_CollectionReportToFirstPage(benchmark::State &state)
{
    provideTemplates(vexa::bench::millionInvoiceFolder());
    vexa::SharedDatasets data;
    data.openDatabase();
    vexa::CollectionReportDialog window(data);
    const vexa::CollectionFilter filter = state.range(1) ? lastMonth(data.cnn) : vexa::CollectionFilter{};
    window.fedit->setText(filter.from);
    window.tedit->setText(filter.to);
    QPushButton *button = state.range(0) ? window.Button3 : window.Button1;
    int pages = 0;
    for (auto _ : state) {
        // Once the preview runs, its window with the first page is drawn and closed.
        QTimer::singleShot(0, [&] {
            auto *preview = qobject_cast<vexa::PreviewWindow *>(QApplication::activeModalWidget());
            if (!preview)
                return;
            benchmark::DoNotOptimize(preview->grab());
            pages = preview->pageCount();
            preview->reject();
        });
        button->click();
    }
    state.counters["pages"] = pages;
}
// Arguments: unpaid only (0/1), one month instead of all dates (0/1).
BENCHMARK(BM_CollectionReportToFirstPage)
    ->ArgNames({"unpaid", "month"})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The first stage alone: the scratch table emptied and filled.
void BM_CollectionReportRows(benchmark::State &state)
{
    vexa::bench::millionInvoiceFolder();
    vexa::SharedDatasets data;
    data.openDatabase();
    const vexa::CollectionReport report(vexa::CollectionReport::Kind::All);
    int rows = 0;
    for (auto _ : state)
        rows = report.run(data.cnn, {}).rowCount();
    state.counters["rows"] = rows;
}
BENCHMARK(BM_CollectionReportRows)->Unit(benchmark::kMillisecond)->Iterations(1);

// The last page, whose sum adds every row of the scratch table.
void BM_CollectionReportLastPage(benchmark::State &state)
{
    provideTemplates(vexa::bench::millionInvoiceFolder());
    vexa::SharedDatasets data;
    data.openDatabase();
    const vexa::CollectionReport report(vexa::CollectionReport::Kind::All);
    const auto rows = std::make_shared<const vexa::CollectionRows>(report.run(data.cnn, {}));
    for (auto _ : state) {
        const auto pages = report.pageSource(rows, {});
        benchmark::DoNotOptimize(pages->page(pages->count() - 1));
    }
}
BENCHMARK(BM_CollectionReportLastPage)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
