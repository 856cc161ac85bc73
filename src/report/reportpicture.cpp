/*
 * Builds pictures from a file, from raw bytes, or from an image drawn in memory, and keeps both
 * the encoded bytes and the decoded image. fromFile reads the whole file and hands the bytes to
 * fromData. fromData checks the size announced by the image header before it decodes anything, so
 * an oversized picture is refused without being decoded.
 */
#include "reportpicture.h"

#include "error.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

namespace vexa {

ReportPicture ReportPicture::fromFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("无法打开图片文件 %1：%2").arg(path, file.errorString()));
    return fromData(file.readAll(), path);
}

ReportPicture ReportPicture::fromData(const QByteArray &data, const QString &source)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (!size.isValid())
        throw Error(QStringLiteral("%1 不是可以读取的图片。").arg(source));
    // The product is taken in 64 bits because two int sides of 50,000 each give 2.5e9 pixels,
    // which is beyond int.
    if (qint64(size.width()) * size.height() > kMaxPixels)
        throw Error(QStringLiteral("图片 %1 太大（%2 × %3 像素），无法使用。")
                        .arg(source).arg(size.width()).arg(size.height()));
    ReportPicture picture;
    picture.m_image = reader.read();
    if (picture.m_image.isNull())
        throw Error(QStringLiteral("无法读取图片 %1：%2").arg(source, reader.errorString()));
    picture.m_data = data;
    return picture;
}

ReportPicture ReportPicture::fromImage(const QImage &image)
{
    ReportPicture picture;
    QBuffer buffer(&picture.m_data);
    buffer.open(QIODevice::WriteOnly);
    // Encoding as PNG keeps the drawn image lossless, and these bytes are what equality compares
    // and what a template stores.
    image.save(&buffer, "PNG");
    picture.m_image = image;
    return picture;
}

} // namespace vexa
