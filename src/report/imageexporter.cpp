/*
 * Turns report pages into raster images at a given resolution and saves one file per page. toImage
 * sizes a white RGB image from the page's paper size in millimetres and paints the page onto it.
 * write takes the image format from the path's suffix and gets the names for later pages from
 * pageFileNames. It encodes each page in memory and hands the bytes to OutputFile.
 */
#include "imageexporter.h"

#include "error.h"
#include "outputfile.h"
#include "report.h"
#include "reportrenderer.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>
#include <cmath>

namespace vexa {

QImage ImageExporter::toImage(const Report &page, double dpi)
{
    // The test is a negated range check, so a NaN dpi, which fails both comparisons, is rejected
    // as well.
    if (!(dpi >= kMinDpi && dpi <= kMaxDpi))
        throw Error(QStringLiteral("分辨率 %1 dpi 无效，应在 %2 到 %3 之间。").arg(dpi).arg(kMinDpi).arg(kMaxDpi));
    const QSizeF mm = page.pageSetup().paperSizeMm();
    // At 25.4 mm per inch, an A4 portrait page (210 x 297 mm) at 300 dpi gives 2480 x 3508 pixels.
    const QSize pixels(int(std::lround(mm.width() * dpi / 25.4)), int(std::lround(mm.height() * dpi / 25.4)));
    QImage image(pixels, QImage::Format_RGB32);
    // A null QImage means the pixel buffer could not be allocated for this size.
    if (image.isNull())
        throw Error(QStringLiteral("页面在 %1 dpi 下太大，无法生成图片。").arg(dpi));
    // Stores the resolution in the image so that written files carry it: 300 dpi gives 11811 dots
    // per metre.
    const int dotsPerMeter = int(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    ReportRenderer(RenderTarget::File).paint(painter, page);
    return image;
}

QStringList ImageExporter::pageFileNames(const QString &path, qsizetype pageCount)
{
    // The first page keeps the given path. For "dir/out.png" and 3 pages the list is dir/out.png,
    // dir/out-2.png, dir/out-3.png, and a path with no suffix gives "dir/out-2".
    QStringList names{path};
    const QFileInfo info(path);
    // A bare file name has QFileInfo::path() ".", so later pages come out as "./out-2.png".
    const QString stem = info.path() + u'/' + info.completeBaseName();
    const QString suffix = info.suffix().isEmpty() ? QString() : u'.' + info.suffix();
    for (qsizetype i = 2; i <= pageCount; ++i)
        names.append(stem + u'-' + QString::number(i) + suffix);
    return names;
}

void ImageExporter::write(const QList<Report> &pages, const QString &path, double dpi)
{
    if (pages.isEmpty())
        throw Error(QStringLiteral("没有可以导出的页面。"));
    // The lowercased suffix, such as "png", is the format name QImageWriter expects. It is checked
    // before any page is rendered.
    const QByteArray format = QFileInfo(path).suffix().toLower().toLatin1();
    if (!QImageWriter::supportedImageFormats().contains(format))
        throw Error(QStringLiteral("无法按“%1”格式保存图片：%2").arg(QString::fromLatin1(format), path));
    const QStringList names = pageFileNames(path, pages.size());
    for (qsizetype i = 0; i < pages.size(); ++i) {
        // Each page is encoded into memory first, so a failed encode throws before that page's
        // file is touched.
        QByteArray data;
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, format);
        if (!writer.write(toImage(pages[i], dpi)))
            throw Error(QStringLiteral("无法生成图片 %1：%2").arg(names[i], writer.errorString()));
        OutputFile::write(names[i], data);
    }
}

} // namespace vexa
