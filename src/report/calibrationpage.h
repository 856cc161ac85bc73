#pragma once

class QPainter;

namespace vexa {

class Report;
class ReportRenderer;

// A page for lining a template up with pre-printed stationery: printed on
// plain paper, it shows a millimetre grid over the whole sheet and crosshairs
// at the corners of every object, so the operator can lay it over the
// stationery and read off the printer offset to enter.
class CalibrationPage
{
public:
    // Paints through renderer, so the printer offset moves the grid exactly
    // as it will move the real page.
    static void paint(QPainter &painter, const Report &page, const ReportRenderer &renderer);
};

} // namespace vexa
