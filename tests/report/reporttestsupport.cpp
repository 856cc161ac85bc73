/*
 * Helpers for the report tests: ready-made text objects and margin-free reports to render, a scan
 * for the inked area of a rendered image, and a runner for external tools. Callers treat a tool's
 * absence as a reason to skip.
 */
#include "reporttestsupport.h"

#include "error.h"

#include <QProcess>
#include <QStandardPaths>

namespace vexa::test {

ReportObject textObject(const QString &name, const QRectF &rect, const QString &text)
{
    ReportObject o;
    o.name = name;
    o.rect = rect;
    o.text = text;
    o.font = ReportFont{QStringLiteral("宋体"), 20};
    return o;
}

Report reportWith(const QList<ReportObject> &objects)
{
    Report report;
    // Margins are cleared so object positions map straight onto the page.
    report.pageSetup().marginsMm = QMarginsF();
    report.objects() = objects;
    return report;
}

QRect inkBox(const QImage &image)
{
    const QImage img = image.convertToFormat(QImage::Format_RGB32);
    // The starting bounds are inverted, so right stays -1 when no pixel is dark and the result is
    // a null QRect.
    int left = img.width(), top = img.height(), right = -1, bottom = -1;
    for (int y = 0; y < img.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            // Any pixel with a gray level below 200 counts as ink.
            if (qGray(line[x]) < 200) {
                left = qMin(left, x);
                right = qMax(right, x);
                top = qMin(top, y);
                bottom = qMax(bottom, y);
            }
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}


QString run(const QString &program, const QStringList &args)
{
    // A null string tells the caller the tool is not installed.
    if (QStandardPaths::findExecutable(program).isEmpty())
        return {};
    QProcess process;
    process.start(program, args);
    // Waits at most 60 seconds and returns whatever output has arrived.
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace vexa::test
