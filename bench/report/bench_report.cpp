// Report engine speed: filling and rendering the reference invoice to PDF,
// beside the same page drawn directly with QPainter on QPdfWriter (the
// floor), and a grid report of 10,000 rows to PDF.
#include "gridreportbuilder.h"
#include "invoicetemplates.h"
#include "listrowsource.h"
#include "pdfexporter.h"
#include "report.h"
#include "reportfonts.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <benchmark/benchmark.h>

using namespace vexa;

namespace {

// Sample values for every text object of the invoice template.
QList<std::pair<QString, QString>> invoiceValues(const Report &report)
{
    // Sample values go only to visible text objects, in template order. Each default value ends in
    // the count so far, so the fifth object gets a text ending in 1101084.
    QList<std::pair<QString, QString>> values;
    for (const ReportObject &o : report.objects()) {
        if (o.kind != ReportObject::Kind::Text || !o.visible)
            continue;
        QString value = QStringLiteral("北京某某科技有限公司 110108%1").arg(values.size());
        // Names starting with m get the fixed digit-and-sign string. Narrow objects, under 120
        // wide, get a short number: with three values already, that is 1234.53.
        if (o.name.startsWith(u'm'))
            value = QStringLiteral("0123456789<>+-*/0123456789<>");
        else if (o.rect.width() < 120)
            value = QStringLiteral("1234.5%1").arg(values.size() % 10);
        values.append({o.name, value});
    }
    return values;
}

const Report &invoiceTemplate()
{
    // The template is built once and shared, so its construction is never inside a timed loop.
    static const Report report = InvoiceTemplates::build(InvoiceTemplates::Kind::A4_108);
    return report;
}

void fillAndRender(benchmark::State &state, bool background)
{
    const Report &blank = invoiceTemplate();
    const auto values = invoiceValues(blank);
    qint64 bytes = 0;
    for (auto _ : state) {
        // A fresh copy each iteration keeps one pass's texts from carrying into the next.
        Report report = blank;
        for (const auto &[name, value] : values)
            report.setText(name, value);
        // The visibility of ptc decides whether the form picture is drawn, the only difference
        // between the plain and the WithForm cases.
        report.setVisible(QStringLiteral("ptc"), background);
        const QByteArray pdf = PdfExporter::toPdf({report});
        // Only the last PDF's size is kept for the counter.
        bytes = pdf.size();
        benchmark::DoNotOptimize(pdf.data());
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["pages/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["pdf bytes"] = double(bytes);
}

void BM_FillAndRenderInvoicePdf(benchmark::State &state)
{
    fillAndRender(state, false);
}
BENCHMARK(BM_FillAndRenderInvoicePdf)->Unit(benchmark::kMillisecond);

// Ten filled invoices in one PDF: what a page costs once the document's own
// work (font subsets, text maps) is shared.
void BM_FillAndRenderInvoicePdfTenPerFile(benchmark::State &state)
{
    const Report &blank = invoiceTemplate();
    const auto values = invoiceValues(blank);
    for (auto _ : state) {
        QList<Report> pages;
        for (int i = 0; i < 10; ++i) {
            Report report = blank;
            for (const auto &[name, value] : values)
                report.setText(name, value + QString::number(i));
            pages.append(report);
        }
        const QByteArray pdf = PdfExporter::toPdf(pages);
        benchmark::DoNotOptimize(pdf.data());
    }
    // Each iteration makes ten pages, so this rate is ten times the iteration rate.
    state.counters["pages/s"] = benchmark::Counter(10.0 * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FillAndRenderInvoicePdfTenPerFile)->Unit(benchmark::kMillisecond);

void BM_FillAndRenderInvoicePdfWithForm(benchmark::State &state)
{
    fillAndRender(state, true);
}
BENCHMARK(BM_FillAndRenderInvoicePdfWithForm)->Unit(benchmark::kMillisecond);

// The floor: the same texts, fonts and rectangles drawn straight onto a
// QPdfWriter, without templates, fill or text-layer repair.
void BM_FloorDirectQPainterPdf(benchmark::State &state)
{
    const Report &blank = invoiceTemplate();
    const auto values = invoiceValues(blank);
    const PageSetup &page = blank.pageSetup();
    for (auto _ : state) {
        QByteArray data;
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        {
            QPdfWriter writer(&buffer);
            writer.setResolution(1200);
            writer.setPageLayout(page.pageLayout());
            QPainter painter(&writer);
            // Report coordinates are at 96 per inch; scaling by 1200 / 96 = 12.5 maps them onto
            // the writer's 1200 dpi device.
            painter.scale(1200 / 96.0, 1200 / 96.0);
            // Margins convert from millimetres at 96 per inch, so 10 mm gives 37.8.
            painter.translate(page.marginsMm.left() * 96 / 25.4, page.marginsMm.top() * 96 / 25.4);
            for (const auto &[name, value] : values) {
                // The names come from blank's own text objects, so this lookup finds each one.
                const ReportObject *o = blank.object(name);
                // Fonts are resolved at the writer's 1200 dpi, the resolution set above.
                painter.setFont(ReportFonts::font(o->font, 1200));
                painter.drawText(o->rect, Qt::AlignVCenter | Qt::AlignLeft, value);
            }
            // The fixed signs (the circled cross and the yen signs) are part of the
            // page; the form picture is not, as in the filled case.
            for (const ReportObject &o : blank.objects()) {
                if (o.kind == ReportObject::Kind::Picture && o.name != u"ptc" && !o.picture.isNull())
                    painter.drawImage(o.rect, o.picture.image());
            }
        }
        benchmark::DoNotOptimize(data.data());
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["pages/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FloorDirectQPainterPdf)->Unit(benchmark::kMillisecond);

void BM_GridReport10000RowsPdf(benchmark::State &state)
{
    GridReport report;
    report.title = QStringLiteral("发票汇总");
    report.headerTexts = {QStringLiteral("开票日期：[fd] 至 [td]")};
    // Two columns, 130 and 50 wide; the amount column is right-aligned with the 0.00 format.
    report.columns = {GridReportColumn{QStringLiteral("hcom"), QStringLiteral("发票号码  购货单位"), 130},
                      GridReportColumn{QStringLiteral("tje"), QStringLiteral("金额"), 50, ReportObject::HAlign::Right,
                                 QStringLiteral("0.00"), true}};
    ListRowSource rows({QStringLiteral("cid"), QStringLiteral("hcom"), QStringLiteral("tje")});
    // Row 5 reads cid 5, hcom " 10000005  购货单位5" and tje 5.50. The buyer suffix cycles through 0
    // to 96.
    for (int i = 1; i <= 10000; ++i)
        rows.append({i, QStringLiteral(" %1  购货单位%2").arg(10000000 + i).arg(i % 97), QStringLiteral("%1.50").arg(i)});
    qsizetype pages = 0;
    for (auto _ : state) {
        // The builder is made each iteration with values for the [fd] and [td] placeholders, so
        // paging is timed together with the render.
        const QList<Report> built = GridReportBuilder(report, {{QStringLiteral("fd"), QStringLiteral("2024-01-01")},
                                                               {QStringLiteral("td"), QStringLiteral("2024-12-31")}})
                                        .build(rows);
        pages = built.size();
        const QByteArray pdf = PdfExporter::toPdf(built);
        benchmark::DoNotOptimize(pdf.data());
    }
    // This is the page count of the last build.
    state.counters["pages"] = double(pages);
}
BENCHMARK(BM_GridReport10000RowsPdf)->Unit(benchmark::kMillisecond);

} // namespace
