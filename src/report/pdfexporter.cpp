#include "pdfexporter.h"

#include "error.h"
#include "outputfile.h"
#include "pdftextrepair.h"
#include "report.h"
#include "reportrenderer.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

namespace vexa {

QByteArray PdfExporter::toPdf(const QList<Report> &pages)
{
    if (pages.isEmpty())
        throw Error(QStringLiteral("没有可以导出的页面。"));
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        // Device pixels this fine keep positions exact to a hundredth of a mm.
        writer.setResolution(1200);
        writer.setCreator(QStringLiteral("VEXA"));
        writer.setPageLayout(pages.first().pageSetup().pageLayout());
        QPainter painter(&writer);
        const ReportRenderer renderer(RenderTarget::File);
        for (qsizetype i = 0; i < pages.size(); ++i) {
            if (i > 0) {
                writer.setPageLayout(pages[i].pageSetup().pageLayout());
                writer.newPage();
            }
            renderer.paint(painter, pages[i]);
        }
    }
    PdfTextRepair::repair(data);
    return data;
}

void PdfExporter::write(const QList<Report> &pages, const QString &path)
{
    OutputFile::write(path, toPdf(pages));
}

} // namespace vexa
