#pragma once

#include "errorof.h"
#include "report.h"

#include <QImage>
#include <QRect>
#include <QString>

#include <functional>

namespace vexa::test {

// A text object at rect (report units) with a clear font.
ReportObject textObject(const QString &name, const QRectF &rect, const QString &text);
// A report on A4 portrait without margins holding the given objects.
Report reportWith(const QList<ReportObject> &objects);
// The bounding box of all non-white pixels, in image pixels.
QRect inkBox(const QImage &image);
// Output of an external program, or a null string when it is not installed.
QString run(const QString &program, const QStringList &args);

} // namespace vexa::test
