#pragma once

#include "reportpicture.h"

#include <QColor>
#include <QRectF>
#include <QString>

namespace vexa {

struct ReportFont
{
    QString family = QStringLiteral("Arial");
    double pixelSize = 13;  // in report units (1/96 inch)
    bool bold = false;
    bool italic = false;
    bool underline = false;

    bool operator==(const ReportFont &) const = default;
};

// One named object of a report page. Its rectangle is in report units,
// relative to the top-left margin corner. A line runs from the rectangle's
// top-left to its bottom-right corner; a frame draws the rectangle's border.
struct ReportObject
{
    enum class Kind { Text, Picture, Line, Frame };
    enum class HAlign { Left, Center, Right, Justify };
    enum class VAlign { Top, Center, Bottom };

    Kind kind = Kind::Text;
    QString name;
    QRectF rect;
    bool visible = true;
    bool printable = true;  // false: shown on screen, never on paper, PDF or pictures

    // Text
    QString text;
    ReportFont font;
    QColor color = Qt::black;  // also the pen of lines and frames
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
    bool wordWrap = false;
    QString displayFormat;  // kept for values a template computes; written texts print as written

    // Picture
    ReportPicture picture;
    bool stretch = true;
    bool keepAspect = false;

    // Line and frame
    double lineWidth = 1;  // report units

    bool operator==(const ReportObject &) const = default;
};

} // namespace vexa
