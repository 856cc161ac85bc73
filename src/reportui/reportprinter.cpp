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

void begin(QPainter &painter, QPrinter &printer, const PageSetup &first)
{
    // The renderer places everything from the paper's corner itself.
    printer.setFullPage(true);
    printer.setPageLayout(first.pageLayout());
    if (!painter.begin(&printer))
        throw Error(QStringLiteral("无法在打印机“%1”上开始打印。").arg(printer.printerName()));
}

} // namespace

void ReportPrinter::setUp(QPrinter &printer, const PageSetup &page)
{
    if (!page.printerName.isEmpty() && !QPrinterInfo::printerInfo(page.printerName).isNull())
        printer.setPrinterName(page.printerName);
    printer.setFullPage(true);
    printer.setPageLayout(page.pageLayout());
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
            printer.setPageLayout(pages[i].pageSetup().pageLayout());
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
