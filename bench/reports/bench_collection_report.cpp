// The two collection reports over the million-invoice folder, all dates and
// one month: from the button to the first page painted, i.e. the scratch
// table filled and read back, the pages laid out and page one rendered.
//
// The database is VEXA_BENCH_HOME's vexa.mdb when set (make one with
// bench_generate_invoices); otherwise one is generated first.
#include "collectionreport.h"
#include "invoicegenerator.h"
#include "report.h"
#include "reportrenderer.h"
#include "shareddatasets.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSqlQuery>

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
    const vexa::CollectionReport report(state.range(0) ? vexa::CollectionReport::Kind::Unpaid
                                                       : vexa::CollectionReport::Kind::All);
    const vexa::CollectionFilter filter = state.range(1) ? lastMonth(data.cnn) : vexa::CollectionFilter{};
    int rows = 0;
    int pages = 0;
    for (auto _ : state) {
        const vexa::ListRowSource listed = report.run(data.cnn, filter);
        const QList<vexa::Report> laidOut = report.pages(listed, filter);
        QImage first(794, 1123, QImage::Format_RGB32);
        first.fill(Qt::white);
        QPainter painter(&first);
        vexa::ReportRenderer(vexa::RenderTarget::Screen).paint(painter, laidOut.first());
        rows = listed.rowCount();
        pages = int(laidOut.size());
    }
    state.counters["rows"] = rows;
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

// The first stage alone: the scratch table emptied, filled and read back.
void BM_CollectionReportRows(benchmark::State &state)
{
    provideTemplates(vexa::bench::millionInvoiceFolder());
    vexa::SharedDatasets data;
    data.openDatabase();
    const vexa::CollectionReport report(vexa::CollectionReport::Kind::All);
    int rows = 0;
    for (auto _ : state)
        rows = report.run(data.cnn, {}).rowCount();
    state.counters["rows"] = rows;
}
BENCHMARK(BM_CollectionReportRows)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
