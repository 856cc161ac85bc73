#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace vexa {

// A picture kept inside a template: the file's own bytes (so a JPEG stays a
// JPEG when saved again) and the decoded image for drawing. Implicitly shared.
class ReportPicture
{
public:
    ReportPicture() = default;

    // Each throws vexa::Error naming the source when it is not a picture the
    // toolkit reads, or too large to hold in memory.
    static ReportPicture fromFile(const QString &path);
    static ReportPicture fromData(const QByteArray &data, const QString &source);
    // A picture drawn by the program, kept as PNG.
    static ReportPicture fromImage(const QImage &image);

    bool isNull() const { return m_image.isNull(); }
    const QImage &image() const { return m_image; }
    const QByteArray &data() const { return m_data; }

    bool operator==(const ReportPicture &other) const { return m_data == other.m_data; }

    // Pictures above this many pixels are refused: decoded they would take
    // hundreds of megabytes, far beyond any form or code picture.
    static constexpr qint64 kMaxPixels = 30'000'000;

private:
    QByteArray m_data;
    QImage m_image;
};

} // namespace vexa
