#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

namespace vexa {

class Report;

// Renders pages to pictures (PNG, JPEG, or any format Qt writes) at a chosen
// resolution, at the page's true size.
class ImageExporter
{
public:
    static constexpr double kMinDpi = 10;
    static constexpr double kMaxDpi = 1200;

    // Throws vexa::Error for a resolution outside kMinDpi..kMaxDpi.
    static QImage toImage(const Report &page, double dpi);
    // The format follows the file's suffix. With several pages, pages after
    // the first go to files named like "out-2.png", "out-3.png".
    static void write(const QList<Report> &pages, const QString &path, double dpi);
    static QStringList pageFileNames(const QString &path, qsizetype pageCount);
};

} // namespace vexa
