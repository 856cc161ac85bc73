/*
 * Renders pages through QPdfWriter into an in-memory buffer, then patches the result's text maps
 * with PdfTextRepair before it is returned or saved. The list overload wraps its pages in
 * ReportPageList so both paths share one loop, and write hands the finished bytes to OutputFile.
 */
#include "pdfexporter.h"

#include "error.h"
#include "outputfile.h"
#include "pdftextrepair.h"
#include "report.h"
#include "reportpages.h"
#include "reportrenderer.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

namespace vexa {

QByteArray PdfExporter::toPdf(const QList<Report> &pages)
{
    return toPdf(ReportPageList(pages));
}

QByteArray PdfExporter::toPdf(const ReportPages &pages, const Progress &progress)
{
    if (pages.count() == 0)
        throw Error(QStringLiteral("没有可以导出的页面。"));
    QByteArray data;
    QBuffer buffer(&data);
    // The writer and painter live in this scope so that the PDF is finished in data before the
    // repair reads it.
    buffer.open(QIODevice::WriteOnly);
    {
        // The first page is laid out before the writer is made, so its page layout applies from
        // the start.
        Report page = pages.page(0);
        QPdfWriter writer(&buffer);
        // Device pixels this fine keep positions exact to a hundredth of a mm.
        writer.setResolution(1200);
        writer.setCreator(QStringLiteral("VEXA"));
        writer.setPageLayout(page.pageSetup().pageLayout());
        QPainter painter(&writer);
        const ReportRenderer renderer(RenderTarget::File);
        // Each later page sets its own layout before newPage, so pages of different sizes each
        // keep their true size.
        for (int i = 0;;) {
            renderer.paint(painter, page);
            // Passes the number of pages done so far: 1 after the first page, pages.count() after
            // the last.
            if (progress)
                progress(i + 1);
            if (++i == pages.count())
                break;
            page = pages.page(i);
            writer.setPageLayout(page.pageSetup().pageLayout());
            writer.newPage();
        }
    }
    PdfTextRepair::repair(data);
    return data;
}

void PdfExporter::write(const QList<Report> &pages, const QString &path)
{
    OutputFile::write(path, toPdf(pages));
}

void PdfExporter::write(const ReportPages &pages, const QString &path, const Progress &progress)
{
    OutputFile::write(path, toPdf(pages, progress));
}

} // namespace vexa
