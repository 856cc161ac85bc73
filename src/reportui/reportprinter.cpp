#include "reportprinter.h"

#include "calibrationpage.h"
#include "error.h"
#include "report.h"
#include "reportrenderer.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace vexa {

namespace {

RenderTarget targetOf(const QPrinter &printer)
{
    return printer.outputFormat() == QPrinter::NativeFormat ? RenderTarget::Paper : RenderTarget::File;
}

// The renderer places everything from the paper's corner itself, so the
// printer works on the full page. A real printer refuses a whole layout whose
// margins lie inside its unprintable border and then keeps its own paper and
// orientation; the margins do not matter here, so paper and orientation are
// then set on their own. A refusal of those is reported when printing rather
// than a page printed on the wrong paper.
bool applyLayout(QPrinter &printer, const PageSetup &page)
{
    const QPageLayout layout = page.pageLayout();
    printer.setFullPage(true);
    if (printer.setPageLayout(layout))
        return true;
    return printer.setPageSize(layout.pageSize()) && printer.setPageOrientation(layout.orientation());
}

Error layoutRefused(const QPrinter &printer, const PageSetup &page)
{
    const QPageLayout layout = page.pageLayout();
    const QString orientation = layout.orientation() == QPageLayout::Landscape ? QStringLiteral("横向")
                                                                               : QStringLiteral("纵向");
    return Error(QStringLiteral("打印机“%1”不接受模板的纸张（%2，%3）。")
                     .arg(printer.printerName(), layout.pageSize().name(), orientation));
}

void begin(QPainter &painter, QPrinter &printer, const PageSetup &first)
{
    if (!applyLayout(printer, first))
        throw layoutRefused(printer, first);
    if (!painter.begin(&printer))
        throw Error(QStringLiteral("无法在打印机“%1”上开始打印。").arg(printer.printerName()));
}

} // namespace

void ReportPrinter::setUp(QPrinter &printer, const PageSetup &page)
{
    if (!page.printerName.isEmpty() && !QPrinterInfo::printerInfo(page.printerName).isNull())
        printer.setPrinterName(page.printerName);
    // The print dialog may still choose another printer; printing checks.
    applyLayout(printer, page);
}

void ReportPrinter::print(const QList<Report> &pages, QPrinter &printer)
{
    if (pages.isEmpty())
        return;
    QPainter painter;
    begin(painter, printer, pages.first().pageSetup());
    const ReportRenderer renderer(targetOf(printer), printer.printerName());
    for (qsizetype i = 0; i < pages.size(); ++i) {
        if (i > 0) {
            if (!applyLayout(printer, pages[i].pageSetup())) {
                printer.abort();
                throw layoutRefused(printer, pages[i].pageSetup());
            }
            printer.newPage();
        }
        renderer.paint(painter, pages[i]);
    }
    painter.end();
}

void ReportPrinter::printCalibration(const Report &page, QPrinter &printer)
{
    QPainter painter;
    begin(painter, printer, page.pageSetup());
    CalibrationPage::paint(painter, page, ReportRenderer(targetOf(printer), printer.printerName()));
    painter.end();
}

} // namespace vexa
